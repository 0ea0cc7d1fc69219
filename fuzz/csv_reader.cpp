// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes through the CSV reader, three ways: whole in a roomy
// buffer, in pieces of 1..16 bytes, and through a buffer of 16..271 bytes.
// The first two must agree record for record, line for line, failure for
// failure. Through the small buffer a record longer than it is read past
// and given as overlong, without fields, and the rest agrees; or the input
// stops with "longer than" (a header line, or a quote never closed).
// Records read whole are then written and read back unchanged. The first
// byte also picks the delimiter: comma, semicolon, tab, or found on the
// first line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calc/csv_writer.h"
#include "calendar/failure.h"
#include "cli/csv_reader.h"

namespace {

using chronika::CsvReader;
using chronika::CsvWriter;
using chronika::Failure;

struct Reading {
    char delimiter = 0;
    std::vector<std::vector<std::string>> records;
    std::vector<std::uint64_t> lines;
    std::vector<bool> overlong;
    std::string failure;
};

Reading Read(std::string_view text, std::size_t chunk, std::size_t bufferBytes, char delimiter)
{
    std::size_t at = 0;
    CsvReader reader(
        [&](char* buffer, std::size_t capacity) {
            const std::size_t count = std::min({chunk, capacity, text.size() - at});
            std::memcpy(buffer, text.data() + at, count);
            at += count;
            return count;
        },
        bufferBytes, delimiter);
    Reading reading;
    try {
        while (reader.ReadRecord()) {
            reading.records.emplace_back(reader.Fields().begin(), reader.Fields().end());
            reading.lines.push_back(reader.RecordLine());
            reading.overlong.push_back(reader.RecordOverlong());
        }
    } catch (const Failure& failure) {
        reading.failure = failure.what();
    }
    reading.delimiter = reader.Delimiter();
    return reading;
}

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::size_t chunk = 1 + data[0] % 16;
    const std::size_t smallBuffer = 16 + data[1];
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t roomy = text.size() + 16;
    static constexpr char Delimiters[4] = {',', ';', '\t', 0};
    const char delimiter = Delimiters[data[0] / 16 % 4];

    const Reading whole = Read(text, text.size() + 1, roomy, delimiter);
    const Reading pieces = Read(text, chunk, roomy, delimiter);
    Check(pieces.records == whole.records && pieces.lines == whole.lines && pieces.failure == whole.failure);

    // Nothing is overlong in a buffer roomier than the input.
    Check(std::find(whole.overlong.begin(), whole.overlong.end(), true) == whole.overlong.end());
    const Reading small = Read(text, chunk, smallBuffer, delimiter);
    const std::size_t common = std::min(small.records.size(), whole.records.size());
    for (std::size_t i = 0; i < common; ++i) {
        Check(small.overlong[i] ? small.records[i].empty()
                                : small.records[i] == whole.records[i] && small.lines[i] == whole.lines[i]);
    }
    const bool stoppedLong = small.failure.find("longer than") != std::string::npos;
    const bool skippedAny =
        std::find(small.overlong.begin(), small.overlong.end(), true) != small.overlong.end();
    if (whole.failure.empty()) {
        Check((small.failure.empty() && small.records.size() == whole.records.size())
              || (stoppedLong && small.records.size() <= whole.records.size()));
    } else {
        // Read past whole, an overlong record may hold the fault itself.
        Check((small.failure == whole.failure && small.records.size() == whole.records.size()) || stoppedLong
              || skippedAny);
    }

    std::string written;
    CsvWriter writer([&written](std::string_view bytes) { written += bytes; }, 64);
    writer.SetDelimiter(whole.delimiter);
    for (const auto& record : whole.records) {
        for (const std::string& field : record) {
            writer.Field(field);
        }
        writer.EndRecord();
    }
    writer.Flush();
    const Reading again = Read(written, written.size() + 1, written.size() + 16, whole.delimiter);
    Check(again.failure.empty() && again.records == whole.records);
    return 0;
}
