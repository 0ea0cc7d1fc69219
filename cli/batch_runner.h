#pragma once
// Works through a register: reads the header line, then calculates each
// record and writes one result record for it. A record that cannot be
// calculated gets its reason in the error column; the batch goes on.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation.h"
#include "cli/calc_request.h"
#include "cli/csv_reader.h"
#include "cli/csv_writer.h"

namespace chronika {

class BatchRunner {
public:
    struct Totals {
        std::uint64_t Rows = 0;
        std::uint64_t Failed = 0;
    };

    explicit BatchRunner(const CalcDefaults& defaults);

    // Throws Failure for input that cannot be read: no header line, a
    // required column missing or named twice, CSV that is not well formed.
    Totals Run(CsvReader& reader, CsvWriter& writer);

private:
    enum Column : std::size_t {
        ModeColumn, BirthColumn, EventColumn, YearsColumn, MonthsColumn, DaysColumn,
        PatternColumn, QualifierColumn, MonthsOnlyColumn, CalendarColumn, ColumnCount
    };

    void ReadHeader(const std::vector<std::string_view>& names, std::uint64_t line);
    std::string_view Cell(const std::vector<std::string_view>& fields, Column column) const;
    void CalculateRecord(const std::vector<std::string_view>& fields, CsvWriter& writer);
    void WriteFailure(std::string_view reason, CsvWriter& writer);

    // Each logged date column keeps its last date written, for the same
    // reason the field reader keeps its last text read.
    struct LastText {
        TDateTime Date = 0;
        std::uint64_t PatternVersion = 0; // of input_.DatePattern
        const Changeover* Calendar = nullptr;
        std::string Text;
        bool Filled = false;
    };
    // The date by input_.DatePattern in the calendar in force under
    // input_.Calendar; ymd, when given, is the date's Gregorian triple.
    const std::string& LogDate(LastText& last, TDateTime date, const Ymd* ymd) const;

    const CalcDefaults& defaults_;
    std::array<std::optional<std::size_t>, ColumnCount> columns_{};
    std::size_t headerFields_ = 0;
    Totals totals_;
    CalcFieldReader fieldReader_;
    // Reused from record to record, so that their strings keep their buffers.
    CalcInput input_;
    CalcOutcome outcome_;
    // Whether input_'s pattern and qualifier are the defaults, taken for an
    // empty cell; the pattern's version counts its changes.
    bool patternIsDefault_ = false;
    bool qualifierIsDefault_ = false;
    std::uint64_t patternVersion_ = 0;
    // No date written by the pattern needs quotes in the output.
    bool plainDates_ = false;
    LastText birthText_;
    LastText eventText_;
};

} // namespace chronika
