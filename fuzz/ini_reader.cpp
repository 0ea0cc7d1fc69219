// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a settings file: reading every key the program reads must not
// crash, and a key written into that text must read back as written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto file = chronika::ProfileFile::FromBytes(bytes);

    static const char* const sections[] = {"TChronikaFm", "TViewLogFm"};
    static const char* const keys[] = {"FormVersion",
                                       "Flags",
                                       "ShowCmd",
                                       "PixelsPerInch",
                                       "MinMaxPos(1024x768)",
                                       "MinMaxPos",
                                       "NormPos(1024x768)",
                                       "NormPos",
                                       "Visible",
                                       "Birth_Text",
                                       "DateFmt_ItemIndex",
                                       "DateExt_Text",
                                       "Days_Value",
                                       "AutoCopy_Checked",
                                       "DateExt_ItemIndex"};
    for (const char* section : sections) {
        for (const char* key : keys) {
            if (const auto value = file.ReadString(section, key);
                value && value->size() > chronika::ProfileFile::MaxValueLength)
                __builtin_trap();
            file.ReadInteger(section, key, -1);
        }
    }

    // The first bytes, with no line break and no blanks at the ends, as a value.
    std::string value(bytes.substr(0, 64));
    for (char& c : value)
        if (c == '\n' || c == '\r' || c == ' ' || c == '\t')
            c = '_';
    file.WriteString("tviewlogfm", "normpos", value);
    file.WriteInteger("TChronikaFm", "ShowCmd", -3);
    const auto reread = chronika::ProfileFile::FromBytes(file.Bytes());
    if (reread.ReadString("TViewLogFm", "NormPos") != value
        || reread.ReadInteger("TCHRONIKAFM", "SHOWCMD", 0) != -3)
        __builtin_trap();
    return 0;
}
