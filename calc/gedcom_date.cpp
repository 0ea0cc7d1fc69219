// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/gedcom_date.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "calc/integer_text.h"

namespace chronika {

namespace {

constexpr std::size_t GedcomDateRoom = 2 + 1 + 3 + 1 + 11;

constexpr std::array<std::string_view, 12> GedcomMonths{
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
};

// "31 MAR 1805" at out, which has room for GedcomDateRoom characters (day,
// blank, month, blank and a year of up to 11).
char* PutGedcomDate(char* out, const Ymd& date)
{
    out = PutDecimal(out, date.Day);
    *out++ = ' ';
    const std::string_view month = GedcomMonths[static_cast<std::size_t>(date.Month - 1)];
    out = std::copy(month.begin(), month.end(), out);
    *out++ = ' ';
    return PutDecimal(out, date.Year);
}

} // namespace

void AppendGedcomDate(std::string& out, const Ymd& date)
{
    char buffer[GedcomDateRoom];
    out.append(buffer, static_cast<std::size_t>(PutGedcomDate(buffer, date) - buffer));
}

void AppendGedcomPhrase(std::string& out, const BirthSet& set)
{
    if (!set.IsEmpty()) {
        AppendGedcomPhrase(out, YmdFromDaySerial(set.First()), YmdFromDaySerial(set.Last()));
    }
}

// Composed on the stack and appended once: the batch writes a phrase a row.
void AppendGedcomPhrase(std::string& out, const Ymd& first, const Ymd& last)
{
    constexpr std::string_view Between = "BET ";
    constexpr std::string_view And = " AND ";
    char buffer[Between.size() + And.size() + 2 * GedcomDateRoom];
    char* end = buffer;
    if (first == last) {
        end = PutGedcomDate(end, first);
    } else {
        end = std::copy(Between.begin(), Between.end(), end);
        end = PutGedcomDate(end, first);
        end = std::copy(And.begin(), And.end(), end);
        end = PutGedcomDate(end, last);
    }
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

std::string GedcomPhrase(const BirthSet& set)
{
    std::string out;
    AppendGedcomPhrase(out, set);
    return out;
}

} // namespace chronika
