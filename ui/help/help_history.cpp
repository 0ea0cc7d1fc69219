// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/help_history.h"

namespace chronika {

void HelpHistory::Visit(const HelpPage& page)
{
    if (at_ >= 0 && pages_.at(at_) == page)
        return;
    pages_.resize(at_ + 1); // the pages ahead are gone
    pages_.append(page);
    ++at_;
}

void HelpHistory::Clear()
{
    pages_.clear();
    at_ = -1;
}

} // namespace chronika
