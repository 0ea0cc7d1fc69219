// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tree_check/tree_check_job.h"

#include <QThread>
#include <filesystem>

#include "tree/finding_cells.h"
#include "tree/gedcom_reader.h"
#include "tree/person_name.h"
#include "ui/base/failure_reporter.h"

namespace chronika {

namespace {

constexpr int ReadingEnd = 800; // of ProgressEnd: reading is most of the time

} // namespace

TreeCheckJob::TreeCheckJob(QObject* parent) : QObject(parent) {}

TreeCheckJob::~TreeCheckJob()
{
    Stop();
}

template <typename Deliver>
void TreeCheckJob::Post(unsigned run, Deliver deliver)
{
    // Queued to this object: dropped by Qt if it is gone, and by the run's
    // number if a newer run has begun since.
    QMetaObject::invokeMethod(
        this,
        [this, run, deliver = std::move(deliver)]() mutable {
            if (run == run_) {
                deliver();
            }
        },
        Qt::QueuedConnection);
}

void TreeCheckJob::Start(const QString& file, const tree::CheckOptions& options)
{
    Stop();
    cancel_ = false;
    running_ = true;
    const unsigned run = ++run_;
    thread_.reset(QThread::create([this, file, options, run] { Run(file, options, run); }));
    thread_->start();
}

void TreeCheckJob::Cancel()
{
    cancel_ = true;
}

void TreeCheckJob::Stop()
{
    if (thread_) {
        cancel_ = true;
        thread_->wait();
        thread_.reset();
    }
    if (running_) {
        running_ = false;
        ++run_; // what the ended run posted is not delivered
    }
}

void TreeCheckJob::Run(const QString& file, const tree::CheckOptions& options, unsigned run)
{
    // Posts a step of progress only when the number moves: a few hundred
    // events a run whatever the tree's size.
    int shown = -1;
    const auto progress = [&](int value) {
        if (value != shown) {
            shown = value;
            Post(run, [this, value] { emit Progress(value); });
        }
    };
    try {
        auto result = std::make_shared<TreeCheckResult>();
        result->File = file;
        tree::TreeReadOptions reading;
        reading.Cancel = &cancel_;
        reading.Progress = [&](std::uint64_t bytes, std::uint64_t total) {
            progress(total == 0 ? ReadingEnd : static_cast<int>(bytes * ReadingEnd / total));
        };
        result->Tree = tree::ReadFamilyTreeFile(std::filesystem::path(file.toStdString()), reading);
        const auto& people = result->Tree.People;
        result->Names.reserve(people.size());
        for (const tree::Person& person : people) {
            result->Names.push_back(QString::fromStdString(tree::NameAsRead(result->Tree.Text(person.Name))));
        }
        tree::CheckTree(result->Tree, options, [&](const tree::Finding& finding) {
            // The check has no flag of its own: a finding is never far off.
            if (cancel_) {
                throw tree::TreeReadCancelled();
            }
            if (finding.Person != tree::NoIndex) {
                progress(ReadingEnd
                         + static_cast<int>(std::uint64_t{finding.Person} * (ProgressEnd - ReadingEnd)
                                            / people.size()));
            }
            result->Findings.push_back(finding);
            tree::CollectEstimate(finding, result->Estimates);
        });
        result->Dates.emplace(result->Tree, *options.Calendar);
        Post(run, [this, result = std::shared_ptr<const TreeCheckResult>(std::move(result))] {
            running_ = false;
            emit Finished(result);
        });
    } catch (const tree::TreeReadCancelled&) {
        Post(run, [this] {
            running_ = false;
            emit Cancelled();
        });
    } catch (...) {
        const QString message = MessageOfCurrentException();
        Post(run, [this, message] {
            running_ = false;
            emit Failed(message);
        });
    }
}

} // namespace chronika
