// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: the product name, build and copyright line from the running
// executable's version record, read afresh every time the box becomes active,
// over fixed lines on the program and where to reach its makers. Shown
// without being modal; a click anywhere on it hides it.
#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

#include "platform/executable_version_record.h"
#include "ui/base/window_ports.h"

class QFrame;
class QLabel;

namespace chronika {

// The bytes of the version record, or nothing when there is none.
using VersionRecordSource = std::function<std::optional<std::vector<unsigned char>>()>;

class TAboutBox : public QDialog, public AboutBoxPort {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr, VersionRecordSource source = ReadExecutableVersionRecord);

    // Shows the box, brings it to the front and makes it the active window.
    void ShowAbout() override;

    // Centres the box on the screen the first time it is shown; after that it
    // comes back where it was left.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QLabel* AddLabel(const QString& name, int left, int top, const QString& text = {});
    int Scaled(int designed) const;
    static QString DesignedComments();

    void FormActivate();
    void OKButtonClick();

    VersionRecordSource source_;
    double scale_ = 1.0;
    QFrame* panel1_ = nullptr;
    QLabel* productName_ = nullptr;
    QLabel* buildNo_ = nullptr;
    QLabel* copyright_ = nullptr;
    QLabel* comments_ = nullptr;
};

} // namespace chronika
