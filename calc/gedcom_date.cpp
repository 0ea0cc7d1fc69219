// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/gedcom_date.h"

#include <array>
#include <string_view>

#include "calc/integer_text.h"

namespace chronika {

namespace {

constexpr std::array<std::string_view, 12> GedcomMonths{
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
};

void AppendNumber(std::string& out, int number)
{
    char buffer[12];
    out.append(buffer, static_cast<std::size_t>(PutDecimal(buffer, number) - buffer));
}

} // namespace

void AppendGedcomDate(std::string& out, DaySerial day)
{
    const Ymd date = YmdFromDaySerial(day);
    AppendNumber(out, date.Day);
    out += ' ';
    out += GedcomMonths[static_cast<std::size_t>(date.Month - 1)];
    out += ' ';
    AppendNumber(out, date.Year);
}

void AppendGedcomPhrase(std::string& out, const BirthSet& set)
{
    if (set.IsEmpty()) {
        return;
    }
    if (set.First() == set.Last()) {
        AppendGedcomDate(out, set.First());
        return;
    }
    out += "BET ";
    AppendGedcomDate(out, set.First());
    out += " AND ";
    AppendGedcomDate(out, set.Last());
}

std::string GedcomPhrase(const BirthSet& set)
{
    std::string out;
    AppendGedcomPhrase(out, set);
    return out;
}

} // namespace chronika
