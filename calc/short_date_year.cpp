// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/short_date_year.h"

namespace chronika {

std::string WithFourDigitYear(std::string_view format)
{
    std::string out;
    out.reserve(format.size() + 4);
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            const std::size_t stop = close == std::string_view::npos ? n : close + 1;
            out.append(format.substr(i, stop - i));
            i = stop;
            continue;
        }
        // A token is a run of one and the same character, as the writer reads it.
        std::size_t j = i + 1;
        while (j < n && format[j] == c)
            ++j;
        const std::size_t run = j - i;
        out.append((c == 'y' || c == 'Y') && run <= 2 ? 4 : run, c);
        i = j;
    }
    return out;
}

} // namespace chronika
