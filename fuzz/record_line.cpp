// SPDX-License-Identifier: GPL-3.0-or-later
// A stored Birth Range record line ("EW1851;45;0;0;years") as a hand-edited
// settings file may hold it: any text is either refused or read as a record
// that RecordLine writes back as a line reading to the same record, which
// that line in turn writes unchanged. A record read gives its birth days or
// a Failure, nothing else.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/written_record.h"
#include "calendar/failure.h"

namespace {

using namespace chronika;

void Check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::optional<WrittenRecord> record = RecordFromLine(line);
    if (!record) {
        return 0;
    }
    const std::string written = RecordLine(*record);
    const std::optional<WrittenRecord> again = RecordFromLine(written);
    Check(again == record);
    Check(RecordLine(*again) == written);
    try {
        const BirthSet births = BirthSetOfRecord(*record);
        Check(births.IsEmpty() || births.First() <= births.Last());
    } catch (const Failure&) {
        // a negative part, an event outside the calendar: the window says so
    }
    return 0;
}
