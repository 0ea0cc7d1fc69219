// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `chronika-calc range`: birth ranges from recorded ages over CSV. Reads
// rows person,event,years,months,days,rule (or census in place of event),
// each through RecordFromCells, in the input's delimiter; consecutive rows of one person are that person's
// records; writes one line per person: person,earliest,latest,candidates,phrase,conflict,error, and left_out
// under --tolerance. Streams: one person's running intersection is all it keeps, or under --tolerance the
// person's sets.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/age_rule.h"
#include "calc/best_fit.h"
#include "calc/birth_records.h"
#include "calc/csv_writer.h"
#include "calc/record_cells.h"
#include "cli/calc_request.h"
#include "cli/csv_reader.h"

namespace chronika {

class RangeRunner {
public:
    struct Totals {
        std::uint64_t Persons = 0;
        std::uint64_t Failed = 0; // persons with an error
    };

    // rule: --rule, for rows whose rule cell is empty; tolerance: --tolerance,
    // which answers each person with the best fit (best_fit.h) and adds a
    // left_out column of the lines left out.
    RangeRunner(const CalcDefaults& defaults, std::optional<AgeRule> rule,
                std::optional<std::int32_t> tolerance = std::nullopt);

    // Throws Failure for input that cannot be read: no header line, a
    // column missing or named twice, CSV that is not well formed.
    Totals Run(CsvReader& reader, CsvWriter& writer);

private:
    enum Column : std::size_t {
        PersonColumn,
        EventColumn,
        CensusColumn,
        YearsColumn,
        MonthsColumn,
        DaysColumn,
        RuleColumn,
        ColumnCount
    };

    void ReadHeader(const std::vector<std::string_view>& names, std::uint64_t line);
    std::string_view Cell(const std::vector<std::string_view>& fields, Column column) const;
    void ReadRecord(const std::vector<std::string_view>& fields, std::uint64_t line);
    void WritePerson(CsvWriter& writer);
    void AppendDate(DaySerial day, const Ymd& date);

    const CalcDefaults& defaults_;
    DateContext dates_;
    bool gregorianAlways_;
    std::optional<AgeRule> rule_;
    std::optional<std::int32_t> tolerance_;
    std::array<std::optional<std::size_t>, ColumnCount> columns_{};
    std::size_t headerFields_ = 0;
    std::vector<std::string> headerTitles_; // for the column a short record lacks
    Totals totals_;
    // No date written by the pattern needs quotes in the output.
    bool plainDates_ = false;

    // The person being read; reused from person to person.
    bool havePerson_ = false;
    bool personNamed_ = false;
    std::string person_;
    BirthRecords records_;
    std::vector<LabelledSet> fitRecords_; // under --tolerance, in place of records_
    std::string error_;
    PersonSummary summary_;
    std::string text_; // a date or a list being written
};

} // namespace chronika
