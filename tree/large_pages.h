// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tree's large arrays (events, people, texts, each event's days) are
// filled once from end to end. On Linux, memory comes a 4 KiB page at a
// time, each first touch a fault into the kernel: a million people touch
// about 85,000 pages, and the faults cost a quarter of the check. Asked to,
// the kernel backs such an array with 2 MiB pages (transparent huge pages):
// 512 times fewer faults, at most one part-used 2 MiB page per array more.
#include <cstddef>
#include <string>
#include <vector>

namespace chronika::tree {

// Asks for 2 MiB pages under the whole 2 MiB pages of [data, data + bytes),
// where the system offers them (Linux with transparent huge pages on
// "madvise" or "always"); nothing elsewhere. A hint: the memory behaves
// alike either way.
void PreferLargePages(const void* data, std::size_t bytes) noexcept;

// The same for the room reserved in a vector or string: call after reserve.
template <typename T>
void PreferLargePages(const std::vector<T>& array) noexcept
{
    PreferLargePages(array.data(), array.capacity() * sizeof(T));
}
inline void PreferLargePages(const std::string& text) noexcept
{
    PreferLargePages(text.data(), text.capacity());
}

} // namespace chronika::tree
