// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One reading and check of a family tree on a thread of its own, so that the
// window stays responsive: the file read (tree::ReadFamilyTreeFile), every
// finding of tree::CheckTree kept, and the estimates for an annotated copy.
// Progress, the result, a failure's message and the end of a cancelled run
// come back to the window's thread as signals; no exception leaves the
// thread. Cancel (or the job's end with its window) stops the run at the
// reader's or the check's next look at the flag, a few milliseconds away.
//
//   progress   0-800 the file's bytes read, 800-1000 the people checked
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "tree/annotated_copy.h"
#include "tree/family_tree.h"
#include "tree/finding.h"
#include "tree/tree_check.h"
#include "tree/tree_dates.h"

class QThread;

namespace chronika {

struct TreeCheckResult {
    QString File;
    tree::FamilyTree Tree;
    std::vector<tree::Finding> Findings; // in the check's order
    std::vector<tree::BirthEstimate> Estimates;
    std::vector<QString> Names;           // each person's name as read, by PersonIndex
    std::optional<tree::TreeDates> Dates; // every event's days, for the person panel
};

class TreeCheckJob : public QObject {
    Q_OBJECT
public:
    static constexpr int ProgressEnd = 1000;

    explicit TreeCheckJob(QObject* parent = nullptr);
    // Cancels a run and waits for its thread.
    ~TreeCheckJob() override;

    // Starts reading and checking file; a run still going is cancelled first.
    void Start(const QString& file, const tree::CheckOptions& options);
    // Asks the run to stop; Cancelled follows once it has.
    void Cancel();
    bool IsRunning() const { return running_; }
    // Cancels and waits until the thread has ended (the window closing).
    void Stop();

signals:
    void Progress(int value);
    void Finished(std::shared_ptr<const TreeCheckResult> result);
    void Failed(const QString& message);
    void Cancelled();

private:
    void Run(const QString& file, const tree::CheckOptions& options, unsigned run);
    // Hands `deliver` to the window's thread, unless a newer run has begun.
    template <typename Deliver>
    void Post(unsigned run, Deliver deliver);

    std::unique_ptr<QThread> thread_;
    std::atomic<bool> cancel_{false};
    unsigned run_ = 0; // the window's thread only
    bool running_ = false;
};

} // namespace chronika
