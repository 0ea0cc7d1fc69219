// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation log window: the log control filling the window, a File and
// an Edit menu, the save dialog (made afresh for each save), and Print
// (Ctrl+P) and Print Preview of the log's text. Created hidden at start-up and kept for
// the whole run; the main window reaches it only through CalculationLogPort.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "ui/base/window_ports.h"
#include "ui/storage/tool_window_placement.h"

class QAction;
class QMenu;

namespace chronika {

class CalculationLogEdit;
class FormPlacementStore;

class TViewLogFm : public QMainWindow, public CalculationLogPort {
    Q_OBJECT
public:
    explicit TViewLogFm(QWidget* parent = nullptr);
    ~TViewLogFm() override;

    // Start-up turns the stored placement on: the "TViewLogFm" section is
    // read each time before the window is shown, written when the user
    // closes it and, if shown since, when it is destroyed at shut-down. One
    // store serves for the designed pair FormPlacement1 and FormPlacement2,
    // which keep the same keys with the same values.
    void EnableFormPlacement(const QString& settingsFilePath);
    // The window the log opens beside the first time (ToolWindowPlacement).
    void SetMainWindow(const QWidget* mainWindow) { placement_.SetMainWindow(mainWindow); }
    void setVisible(bool visible) override;

    void AppendLogLine(const QString& line) override;
    void ClearAndRehead() override;
    void ShowLog() override;
    // Hides without writing the placement: only the user's close writes it.
    void HideLog() override;
    // Asks Save, Discard or Cancel (the box "UnsavedLogQuestion") when
    // HasUnsavedWork; Save runs Save As.
    bool SettleUnsavedLog(QWidget* asking) override;

    // True when the log holds a calculation's line or an edit of the user's
    // made since it was last saved or emptied by Restart.
    bool HasUnsavedWork() const { return unsaved_; }

    // Runs first when the user closes the window (Close, close box, system
    // menu): the placement stores write there. A failure inside it is
    // reported and the window still closes.
    void SetClosingHook(std::function<void()> hook);
    // The main window's View Log item. The user's close clears its check mark
    // with setChecked, which does not trigger the item's command.
    void SetViewLogItem(QAction* viewLog1);

    // The whole log with CR LF line breaks, as Save As writes it.
    QString LogText() const;
    // Save As after the dialog: saves the log to path with SaveAtomically, so
    // a failed save leaves any earlier file of that name intact. Fails with
    // "Cannot create file ..." when the file cannot be made (a missing or
    // read-only folder, a folder of that name) and "Stream write error" when
    // the bytes cannot be written or flushed, or path is a device, FIFO or
    // socket, which is never replaced.
    void SaveLogTo(const QString& path) const;

    // Menu commands; the menu runs each inside RunCommand.
    void SaveAs1Click();
    void Close1Click();
    void Copy1Click();
    void SelectAll1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void PlaceAsDesigned();
    void FinishUserClose();
    // Save As through the dialog; true when the log was saved.
    bool SaveThroughDialog();

    CalculationLogEdit* CalculationLog = nullptr;
    QMenu* File1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* print_ = nullptr;
    QAction* printPreview_ = nullptr;
    // What the next save proposes: the last save's filter and file.
    QString saveFilter_;
    QString saveFile_;
    bool unsaved_ = false;

    std::unique_ptr<FormPlacementStore> formPlacement_;
    ToolWindowPlacement placement_{*this};
    std::function<void()> closingHook_;
    QPointer<QAction> viewLog1_;
};

} // namespace chronika
