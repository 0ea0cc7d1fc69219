// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an executable file: its headers point anywhere, and the reader
// must stay inside the file and within the size it was given.
#include "platform/executable_version_record.h"
#include "platform/version_record.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace chronika;
    const auto section = ReadElfSection({data, size}, kVersionRecordSection, kMaxVersionRecordSize);
    if (section) {
        if (section->size() > kMaxVersionRecordSize || section->size() > size)
            __builtin_trap();
        const auto record = VersionRecord::Parse(*section);
        TextsFromVersionRecord(record ? &*record : nullptr);
    }
    return 0;
}
