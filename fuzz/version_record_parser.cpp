// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a version record: a damaged record is refused whole and gives
// three empty texts; nothing reads outside the bytes.
#include "platform/version_record.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace chronika;
    const auto record = VersionRecord::Parse({data, size});
    const AboutTexts texts = TextsFromVersionRecord(record ? &*record : nullptr);
    if (!record && !(texts == AboutTexts{}))
        __builtin_trap();
    if (record) {
        // The input's own first bytes as a path too: paths come from code,
        // but the walk must hold for any of them.
        const std::string_view path(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
        record->QueryValue(path);
        record->QueryString(path);
        record->Translations();
        record->Fixed();
    }
    return 0;
}
