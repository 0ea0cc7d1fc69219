// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the checks of one tree share: the tree, the options, every event's
// days read once, each person's birth and death found once, and the way a
// finding names its records ("DEAT 1 JAN 1800 on line 12").
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tree/finding.h"
#include "tree/tree_check.h"
#include "tree/tree_dates.h"

namespace chronika::tree {

inline constexpr std::uint32_t NoEvent = NoIndex;

// A person's vital events with days, as indices of tree.Events.
struct VitalEvents {
    std::uint32_t Birth = NoEvent;  // the first BIRT with days
    std::uint32_t Death = NoEvent;  // the first DEAT with days
    std::uint32_t Burial = NoEvent; // the first BURI with days
};

class CheckContext {
public:
    CheckContext(const FamilyTree& tree, const CheckOptions& options,
                 const std::function<void(const Finding&)>& report);

    const FamilyTree& Tree;
    const CheckOptions& Options;
    const TreeDates Dates;

    std::uint32_t EventIndex(const TreeEvent& event) const noexcept
    {
        return static_cast<std::uint32_t>(&event - Tree.Events.data());
    }
    const EventDays& DaysOf(const TreeEvent& event) const noexcept { return Dates.Of(EventIndex(event)); }
    const VitalEvents& Vitals(PersonIndex person) const noexcept { return vitals_[person]; }
    // The event by whose last day the person was dead: their DEAT or BURI,
    // whichever ends first; NoEvent without either.
    std::uint32_t DeadBy(PersonIndex person) const noexcept;

    template <std::size_t N>
    bool IsTag(const TreeEvent& event, const char (&tag)[N]) const noexcept
    {
        return TagIs(Tree.Text(event.Tag), tag);
    }

    // "DEAT 1 JAN 1800 on line 12": the tag, the date as written, its line.
    std::string Cite(const TreeEvent& event) const;
    std::string Cite(std::uint32_t event) const { return Cite(Tree.Events[event]); }
    // "Mary /Smith/ (I2)", or "I2" without a name.
    std::string NameOf(PersonIndex person) const;

    void Report(PersonIndex person, std::string_view rule, Severity level, LineNumber line,
                std::string message) const;
    void Report(const Finding& finding) const { report_(finding); }

private:
    const std::function<void(const Finding&)>& report_;
    std::vector<VitalEvents> vitals_; // one per person
};

// The line a finding about an event's date names: the DATE's, else the event's.
inline LineNumber DateLineOf(const TreeEvent& event) noexcept
{
    return event.DateLine != 0 ? event.DateLine : event.Line;
}

} // namespace chronika::tree
