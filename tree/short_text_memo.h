// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tree repeats itself: every person of a household carries the census's
// "30 MAR 1851", thousands of events share a day, an age "10y" comes again
// and again. A memo of values by short text (the reader: where the text is
// already kept; the dates: the days a text was read as) lets a repeat cost
// a look-up instead of the work.
//
// Direct-mapped: each text has one slot, and a newer text there puts the
// older out, so the memo stays a fixed size on any file. A text is matched
// by all its bytes, never by its hash alone.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace chronika::tree {

template <typename Value>
class ShortTextMemo {
public:
    // The longest text remembered; a longer one is never found.
    static constexpr std::size_t MaxBytes = 16;

    // Slots for about `texts` different texts, within 256 and 65536 (2 MiB):
    // a small file gets a small memo.
    explicit ShortTextMemo(std::size_t texts)
        : slots_(std::bit_ceil(std::clamp<std::size_t>(texts, 256, 65536)))
    {
    }

    // A text of up to 16 bytes whole, in two words and its length: the
    // first and last 8 bytes (4, or each byte, for a shorter text), which
    // overlap in a text under 16 and so cover every byte. An empty slot
    // (length 0) matches no text.
    struct TextKey {
        std::uint64_t Head = 0;
        std::uint64_t Tail = 0;
        std::uint64_t Length = 0;
        bool operator==(const TextKey&) const = default;
    };

    // The key of a text of 1 to MaxBytes bytes; none for another. It holds
    // the text, so it may be kept after the text's bytes are gone.
    static std::optional<TextKey> KeyOf(std::string_view text) noexcept
    {
        const char* at = text.data();
        const std::size_t n = text.size();
        if (n == 0 || n > MaxBytes)
            return std::nullopt;
        // Fixed-size loads: the words come straight from the text, not
        // through a copy on the stack.
        TextKey key;
        key.Length = n;
        if (n >= 8) {
            key.Head = Load<std::uint64_t>(at);
            key.Tail = Load<std::uint64_t>(at + n - 8);
        } else if (n >= 4) {
            key.Head = Load<std::uint32_t>(at);
            key.Tail = Load<std::uint32_t>(at + n - 4);
        } else {
            key.Head = static_cast<unsigned char>(at[0]);
            key.Tail = static_cast<std::uint64_t>(static_cast<unsigned char>(at[n / 2])) << 8
                       | static_cast<unsigned char>(at[n - 1]);
        }
        return key;
    }

    // The value remembered for the text, or nullptr.
    const Value* Find(const TextKey& key) const noexcept
    {
        const Slot& slot = slots_[SlotOf(key)];
        return slot.Text == key ? &slot.Remembered : nullptr;
    }
    const Value* Find(std::string_view text) const noexcept
    {
        const std::optional<TextKey> key = KeyOf(text);
        return key ? Find(*key) : nullptr;
    }

    void Remember(const TextKey& key, const Value& value) noexcept
    {
        Slot& slot = slots_[SlotOf(key)];
        slot.Text = key;
        slot.Remembered = value;
    }
    void Remember(std::string_view text, const Value& value) noexcept
    {
        if (const std::optional<TextKey> key = KeyOf(text))
            Remember(*key, value);
    }

private:
    struct Slot {
        TextKey Text;
        Value Remembered{};
    };

    template <typename Word>
    static std::uint64_t Load(const char* at) noexcept
    {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    std::size_t SlotOf(const TextKey& key) const noexcept
    {
        const std::uint64_t mixed =
            (key.Head * 0x9E3779B97F4A7C15u) ^ (key.Tail * 0xC2B2AE3D27D4EB4Fu) ^ key.Length;
        return static_cast<std::size_t>((mixed ^ (mixed >> 29)) * 0x94D049BB133111EBu >> 32)
               & (slots_.size() - 1);
    }

    std::vector<Slot> slots_;
};

} // namespace chronika::tree
