// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages the help viewer has shown, for Back and Forward as a web
// browser keeps them: visiting a page after going back drops the pages
// ahead; visiting the page already shown adds nothing.
#include <QList>
#include <QString>

namespace chronika {

// A page of the viewer: a topic, or the list of topics near a keyword.
struct HelpPage {
    QString topicId;     // empty for a near-match list
    QString nearKeyword; // the keyword a near-match list answers
    bool operator==(const HelpPage&) const = default;
};

class HelpHistory {
public:
    void Visit(const HelpPage& page);
    bool CanGoBack() const { return at_ > 0; }
    bool CanGoForward() const { return at_ + 1 < pages_.size(); }
    // The page to show after the step; call only when the step is possible.
    const HelpPage& Back() { return pages_.at(--at_); }
    const HelpPage& Forward() { return pages_.at(++at_); }
    void Clear();

private:
    QList<HelpPage> pages_;
    qsizetype at_ = -1; // the page shown
};

} // namespace chronika
