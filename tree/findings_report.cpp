// SPDX-License-Identifier: GPL-3.0-or-later
#include "tree/findings_report.h"

#include <algorithm>
#include <map>
#include <vector>

#include "calc/date_text_in_force.h"
#include "tree/person_name.h"
#include "tree/person_records.h"

namespace chronika::tree {

namespace {

// Builds the whole HTML page by appending to one string, so the order of the calls is the order of
// the page. Write groups the findings by person and counts them, writes the head and the summary,
// then has Person add a section for each person and ends with the findings that have none. Person
// takes one view of the person's records and gives it to both Records and Timeline, whose numbers
// therefore agree. Names, messages and other text pass through AppendEscaped or Escaped on their
// way into the string, while the markup itself is appended as it is.
constexpr std::string_view Style = R"(body{font-family:sans-serif;margin:2em;color:#222;max-width:60em}
h1{font-size:1.6em}h2{font-size:1.2em;margin-top:2em;border-bottom:1px solid #999;page-break-after:avoid}
table{border-collapse:collapse;margin:.5em 0}th,td{border:1px solid #bbb;padding:.2em .5em;text-align:left;vertical-align:top}
th{background:#eee}.error{color:#b00000;font-weight:bold}.warning{color:#8a5a00}.info{color:#205080}.notice{color:#555}
tr.conflict td{color:#b00000}section{page-break-inside:avoid}svg{display:block;margin:.5em 0}
)";

// Four ASCII characters are replaced and other bytes, UTF-8 sequences included, pass unchanged:
// a<b becomes a&lt;b. The single quote is not replaced, so attribute values must stand in double
// quotes.
void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// "1 family", "4 families".
std::string Counted(std::size_t count, std::string_view one, std::string_view many)
{
    // Zero takes the plural too: "0 errors".
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// AppendEscaped as a value, for use within a chain of +.
std::string Escaped(std::string_view text)
{
    std::string out;
    AppendEscaped(out, text);
    return out;
}

// Holds the page while it grows. A writer serves for one Write, which moves the page out, and the
// source must outlive it because only a reference is kept.
class ReportWriter {
public:
    explicit ReportWriter(const ReportSource& source) : source_(source) {}

    std::string Write();

private:
    // Uses the same pattern, settings and calendar as the cells of a row, so a day reads alike in
    // both.
    std::string Date(DaySerial day) const
    {
        return TextInForce(source_.Writing.Pattern, day, source_.Writing.Settings, source_.Writing.Calendar);
    }
    std::string Births(const BirthSet& births) const;
    void Findings(std::span<const Finding* const> findings);
    void Records(const PersonView& view);
    void Timeline(const PersonView& view);
    void Person(PersonIndex person, std::span<const Finding* const> findings);

    const ReportSource& source_;
    std::string html_;
};

// Writes only the outer ends of the set, so a gap between them does not show. One day gives one
// date, and an empty set gives empty text before First and Last are asked for.
std::string ReportWriter::Births(const BirthSet& births) const
{
    if (births.IsEmpty()) {
        return {};
    }
    return births.First() == births.Last() ? Date(births.First())
                                           : Date(births.First()) + " to " + Date(births.Last());
}

// Serves a person's findings and the file's notices alike; the caller writes the heading and the
// section around the table.
void ReportWriter::Findings(std::span<const Finding* const> findings)
{
    html_ += "<table><tr><th>Finding</th><th>Severity</th><th>Line</th><th>What was found</th></tr>\n";
    for (const Finding* finding : findings) {
        const std::string_view severity = SeverityName(finding->Level);
        html_ += "<tr><td>";
        AppendEscaped(html_, RuleInWords(finding->Rule));
        // The severity's word is also the class that picks its colour, so the selectors in Style
        // must be spelled as SeverityName spells them.
        html_ += "</td><td class=\"" + std::string(severity) + "\">" + std::string(severity) + "</td><td>";
        html_ += finding->Line == 0 ? std::string() : std::to_string(finding->Line);
        html_ += "</td><td>";
        AppendEscaped(html_, finding->Message);
        html_ += "</td></tr>\n";
    }
    html_ += "</table>\n";
}

void ReportWriter::Records(const PersonView& view)
{
    if (view.Records.empty()) {
        return;
    }
    html_ += "<table><tr><th>#</th><th>Record</th><th>Date</th><th>Age</th><th>Births it "
             "allows</th><th>Line</th></tr>\n";
    for (std::size_t i = 0; i < view.Records.size(); ++i) {
        const PersonRecord& record = view.Records[i];
        html_ += record.Conflicting ? "<tr class=\"conflict\"><td>" : "<tr><td>";
        // Counted from 1 over all records, those without births too; Timeline labels its bars with
        // the same numbers.
        html_ += std::to_string(i + 1) + "</td><td>";
        AppendEscaped(html_, record.Tag);
        html_ += "</td><td>";
        AppendEscaped(html_, record.Date);
        html_ += "</td><td>";
        AppendEscaped(html_, record.Age);
        html_ += "</td><td>" + Escaped(Births(record.Births)) + "</td><td>" + std::to_string(record.Line)
                 + "</td></tr>\n";
    }
    html_ += "</table>\n";
}

// One bar a record with births over the years they span, as the Birth Range
// window's timeline draws them: red for a conflict, the births all records
// allow as a shaded band, a year scale below.
void ReportWriter::Timeline(const PersonView& view)
{
    // Each bar keeps its record's number from the table: if the second of three records allows no
    // births, the bars are labelled 1 and 3.
    std::vector<std::pair<std::size_t, const PersonRecord*>> bars;
    for (std::size_t i = 0; i < view.Records.size(); ++i) {
        if (!view.Records[i].Births.IsEmpty()) {
            bars.emplace_back(i + 1, &view.Records[i]);
        }
    }
    // The lines below take the first bar as their starting value, so there must be one.
    if (bars.empty()) {
        return;
    }
    DaySerial first = bars.front().second->Births.First();
    DaySerial last = bars.front().second->Births.Last();
    for (const auto& [number, record] : bars) {
        first = std::min(first, record->Births.First());
        last = std::max(last, record->Births.Last());
    }
    // Whole years around the births, at least two.
    const int firstYear = YmdFromDaySerial(first).Year;
    // The scale ends at the start of the year after the last birth. Births within 1850 alone give
    // 1850 to 1852, births from 1850 to 1853 give 1850 to 1854. The span is thus never zero, and x
    // can divide by it.
    const int lastYear = std::max(YmdFromDaySerial(last).Year + 1, firstYear + 2);
    const auto yearStart = [](int year) { return static_cast<double>(DaySerialFromYmd(year, 1, 1)); };
    constexpr double Left = 40, Width = 560, BarHeight = 14, Gap = 6;
    const double from = yearStart(firstYear), span = yearStart(lastYear) - from;
    // Maps a day linearly to the drawing: the scale's first day to 40, its middle to 320, its end
    // to 600, within a width of 620.
    const auto x = [&](double day) { return Left + (day - from) / span * Width; };
    // Each bar takes 20 with its gap, and 24 are left below for the scale: three bars make 84.
    const double height = static_cast<double>(bars.size()) * (BarHeight + Gap) + 24;
    html_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"620\" height=\""
             + std::to_string(static_cast<int>(height))
             + "\" role=\"img\" aria-label=\"Timeline of the births each record allows\">\n";
    // Drawn before the bars because SVG paints later shapes over earlier ones. The width runs to
    // the day after the last, so the last day counts in full and a single day has a width.
    if (!view.Common.IsEmpty()) {
        html_ += "<rect class=\"common\" x=\"" + std::to_string(x(view.Common.First()))
                 + "\" y=\"0\" width=\""
                 + std::to_string(std::max(x(view.Common.Last() + 1) - x(view.Common.First()), 1.0))
                 + "\" height=\"" + std::to_string(height - 24) + "\" fill=\"#cfe3ff\"/>\n";
    }
    double y = 0;
    for (const auto& [number, record] : bars) {
        const BirthSet& births = record->Births;
        // A bar is at least 2 wide: on a scale of ten years one day would be about 0.15 and could
        // not be seen. The title holds the dates that the bar stands for.
        html_ += "<text x=\"0\" y=\"" + std::to_string(y + BarHeight - 3) + "\" font-size=\"11\">"
                 + std::to_string(number) + "</text>\n<rect class=\"bar\" x=\""
                 + std::to_string(x(births.First())) + "\" y=\"" + std::to_string(y) + "\" width=\""
                 + std::to_string(std::max(x(births.Last() + 1) - x(births.First()), 2.0)) + "\" height=\""
                 + std::to_string(BarHeight) + "\" fill=\"" + (record->Conflicting ? "#c00000" : "#406080")
                 + "\"><title>" + Escaped(Births(births)) + "</title></rect>\n";
        y += BarHeight + Gap;
    }
    // The scale: a tick and label a year, every fifth year when many.
    const int step = lastYear - firstYear > 20 ? 5 : 1;
    html_ += "<line x1=\"" + std::to_string(Left) + "\" y1=\"" + std::to_string(y) + "\" x2=\""
             + std::to_string(Left + Width) + "\" y2=\"" + std::to_string(y) + "\" stroke=\"#444\"/>\n";
    for (int year = firstYear; year <= lastYear; year += step) {
        const double at = x(yearStart(year));
        html_ += "<line x1=\"" + std::to_string(at) + "\" y1=\"" + std::to_string(y) + "\" x2=\""
                 + std::to_string(at) + "\" y2=\"" + std::to_string(y + 4) + "\" stroke=\"#444\"/><text x=\""
                 + std::to_string(at - 12) + "\" y=\"" + std::to_string(y + 16) + "\" font-size=\"10\">"
                 + std::to_string(year) + "</text>\n";
    }
    html_ += "</svg>\n";
}

// The xref makes the section's id, so a link within the page can point to a person.
void ReportWriter::Person(PersonIndex person, std::span<const Finding* const> findings)
{
    const FamilyTree& tree = source_.Tree;
    const std::string xref(tree.Text(tree.People[person].Xref));
    html_ += "<section id=\"person-" + Escaped(xref) + "\">\n<h2>";
    AppendEscaped(html_, NameAsRead(tree.Text(tree.People[person].Name)));
    html_ += " <small>(" + Escaped(xref) + ", line " + std::to_string(tree.People[person].Line)
             + ")</small></h2>\n";
    Findings(findings);
    // Worked out once for both the table and the drawing.
    const PersonView view = ViewOfPerson(tree, source_.Dates, person);
    Records(view);
    Timeline(view);
    html_ += "</section>\n";
}

// Ends by moving the page out of the writer, so it is to be called once.
std::string ReportWriter::Write()
{
    // Each person's findings together, people in the file's order.
    std::map<PersonIndex, std::vector<const Finding*>> byPerson;
    std::vector<const Finding*> notices;
    std::size_t errors = 0, warnings = 0;
    // The lists hold pointers into the source's findings, which must stay in place until the page
    // is done. byPerson is indexed only when there is a person, so NoIndex adds no entry and the
    // map's size is the number of people with findings.
    for (const Finding& finding : source_.Findings) {
        (finding.Person == NoIndex ? notices : byPerson[finding.Person]).push_back(&finding);
        // Only errors and warnings are counted apart; infos and notices show in the total alone.
        errors += finding.Level == Severity::Error ? 1 : 0;
        warnings += finding.Level == Severity::Warning ? 1 : 0;
    }
    html_ += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Check of ";
    AppendEscaped(html_, source_.Title);
    html_ += "</title>\n<style>\n";
    html_ += Style;
    html_ += "</style>\n</head>\n<body>\n<h1>Check of ";
    AppendEscaped(html_, source_.Title);
    html_ += "</h1>\n<p>" + Counted(source_.Tree.People.size(), "person", "people") + ", "
             + Counted(source_.Tree.Families.size(), "family", "families") + ": "
             + Counted(source_.Findings.size(), "finding", "findings") + " ("
             + Counted(errors, "error", "errors") + ", " + Counted(warnings, "warning", "warnings")
             + ") about " + Counted(byPerson.size(), "person", "people") + ". Made by Orvik Chronika.</p>\n";
    for (const auto& [person, findings] : byPerson) {
        Person(person, findings);
    }
    if (!notices.empty()) {
        html_ += "<section id=\"file\">\n<h2>The file itself</h2>\n";
        Findings(notices);
        html_ += "</section>\n";
    }
    html_ += "</body>\n</html>\n";
    // A member is not moved by a plain return, so without the move the whole page would be copied.
    return std::move(html_);
}

} // namespace

// Makes a new writer for each call, so each page starts empty.
std::string FindingsReportHtml(const ReportSource& source)
{
    return ReportWriter(source).Write();
}

} // namespace chronika::tree
