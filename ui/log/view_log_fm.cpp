// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log/view_log_fm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

#include "calc/log_line.h"
#include "calendar/failure.h"
#include "settings/atomic_save.h"
#include "ui/base/design_font.h"
#include "ui/base/failure_reporter.h"
#include "ui/base/menu_bar_keys.h"
#include "ui/base/print_commands.h"
#include "ui/log/calculation_log_edit.h"
#include "ui/log/dialog_state_scratch.h"
#include "ui/log/log_printing.h"
#include "ui/storage/form_placement_store.h"

namespace chronika {

namespace {

// Designed in pixels at 96 dpi, scaled by the screen's logical dpi. The outer
// size 283 x 193 is a 4-pixel frame on each side, a 19-pixel title bar, a
// 20-pixel menu bar and a client area of 275 x 146; Qt adds its own menu bar.
constexpr int DesignedLeft = 391;
constexpr int DesignedTop = 101;
constexpr int ClientWidth = 275;
constexpr int ClientHeight = 146;

const QString CommaSeparatedFilter = QStringLiteral("Comma Separated (*.CSV)");
const QString TextFileFilter = QStringLiteral("Text File (*.TXT)");

} // namespace

TViewLogFm::TViewLogFm(QWidget* parent)
    : QMainWindow(parent), saveFilter_(CommaSeparatedFilter), saveFile_(QStringLiteral("Chronikalog.csv"))
{
    setObjectName(QStringLiteral("ViewLogFm"));
    setWindowTitle(QStringLiteral("Orvik Chronika Log"));
    // Closing the log only hides it; the program ends with the main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(DesignFont(font()));

    CalculationLog = new CalculationLogEdit(this);
    setCentralWidget(CalculationLog);
    CreateActions();
    CreateMenus();
    EnableMenuBarKeys(*this);
    PlaceAsDesigned();

    CalculationLog->AppendLine(QString::fromUtf8(LogHeaderInitial));
    connect(CalculationLog, &CalculationLogEdit::EditedByUser, this, [this] { unsaved_ = true; });
}

void TViewLogFm::CreateActions()
{
    const auto addAction = [this](const char* name, const QString& caption, void (TViewLogFm::*handler)()) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
        return action;
    };
    SaveAs1 = addAction("SaveAs1", QStringLiteral("SaveAs"), &TViewLogFm::SaveAs1Click);
    Close1 = addAction("Close1", QStringLiteral("Close"), &TViewLogFm::Close1Click);
    Copy1 = addAction("Copy1", QStringLiteral("Copy"), &TViewLogFm::Copy1Click);
    SelectAll1 = addAction("SelectAll1", QStringLiteral("Select All"), &TViewLogFm::SelectAll1Click);
    const PrintActions printing =
        AddPrintActions(*this, windowTitle(), QStringLiteral("Print Log"), [this](QPagedPaintDevice& device) {
            PrintLogText(LogText(), CalculationLog->font(), device);
        });
    print_ = printing.Print;
    printPreview_ = printing.Preview;
}

void TViewLogFm::CreateMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    File1 = menuBar()->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    File1->addAction(SaveAs1);
    File1->addAction(print_);
    File1->addAction(printPreview_);
    File1->addAction(Close1);
    Edit1 = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->addAction(Copy1);
    Edit1->addAction(SelectAll1);
}

void TViewLogFm::PlaceAsDesigned()
{
    const qreal scale = DesignScale(*screen());
    const auto scaled = [scale](int pixels) { return qRound(pixels * scale); };
    move(scaled(DesignedLeft), scaled(DesignedTop));
    resize(scaled(ClientWidth), menuBar()->sizeHint().height() + scaled(ClientHeight));
}

void TViewLogFm::AppendLogLine(const QString& line)
{
    CalculationLog->AppendLine(line);
    unsaved_ = true;
}

void TViewLogFm::ClearAndRehead()
{
    CalculationLog->ClearLog();
    CalculationLog->AppendLine(QString::fromUtf8(LogHeaderRestart));
    unsaved_ = false;
}

TViewLogFm::~TViewLogFm()
{
    if (formPlacement_)
        RunCommand([this] { formPlacement_->ShutDown(); });
}

void TViewLogFm::EnableFormPlacement(const QString& settingsFilePath)
{
    formPlacement_ =
        std::make_unique<FormPlacementStore>(*this, QStringLiteral("TViewLogFm"), settingsFilePath);
    SetClosingHook([this] { formPlacement_->CloseAccepted(); });
}

void TViewLogFm::setVisible(bool visible)
{
    // Read before the window is mapped, so it appears at its stored place.
    if (visible && !isVisible()) {
        if (formPlacement_)
            RunCommand([this] { formPlacement_->BeforeShow(); });
        placement_.BeforeShow(formPlacement_.get());
    }
    QMainWindow::setVisible(visible);
}

void TViewLogFm::ShowLog()
{
    show();
    raise();
    activateWindow();
}

void TViewLogFm::HideLog()
{
    hide();
}

void TViewLogFm::SetClosingHook(std::function<void()> hook)
{
    closingHook_ = std::move(hook);
}

void TViewLogFm::SetViewLogItem(QAction* viewLog1)
{
    viewLog1_ = viewLog1;
}

QString TViewLogFm::LogText() const
{
    return CalculationLog->LogText();
}

void TViewLogFm::SaveLogTo(const QString& path) const
{
    // The log's text exactly: its own CR LF breaks, UTF-8 (month and day
    // names), no byte-order mark. Saved whole or not at all: on any failure
    // the file of that name stays as it was.
    const QByteArray bytes = LogText().toUtf8();
    const auto failure =
        SaveAtomically(QFile::encodeName(path).toStdString(),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!failure)
        return;
    if (failure->step == SaveFailure::Step::Create) {
        throw Failure(QStringLiteral("Cannot create file \"%1\". %2")
                          .arg(QDir::toNativeSeparators(path), QString::fromStdString(failure->Reason()))
                          .toStdString());
    }
    // A device, FIFO or socket takes none of the log as a file: refused as a
    // write that could not be made, like a full disk or a failed flush.
    throw Failure("Stream write error");
}

bool TViewLogFm::SettleUnsavedLog(QWidget* asking)
{
    if (!unsaved_)
        return true;
    QMessageBox question(QMessageBox::Warning, QCoreApplication::applicationName(),
                         QStringLiteral("The calculation log holds lines that are not saved."),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, asking);
    question.setObjectName(QStringLiteral("UnsavedLogQuestion"));
    question.setInformativeText(QStringLiteral("Save the log before it is lost?"));
    // Access keys, so that S or D answers from the keyboard.
    question.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    question.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    switch (question.exec()) {
    case QMessageBox::Save:
        // A cancelled or failed save loses nothing either.
        return SaveThroughDialog();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TViewLogFm::SaveAs1Click()
{
    SaveThroughDialog();
}

bool TViewLogFm::SaveThroughDialog()
{
    // The dialog is made for this save only and its state written to a
    // scratch folder as it goes: the scratch is declared first, so it
    // outlives the dialog.
    const DialogStateScratch scratch;
    QFileDialog SaveLog(this, QStringLiteral("Save Chronika Log"));
    SaveLog.setObjectName(QStringLiteral("SaveLog"));
    SaveLog.setAcceptMode(QFileDialog::AcceptSave);
    SaveLog.setFileMode(QFileDialog::AnyFile);
    // Replaces a file without asking.
    SaveLog.setOption(QFileDialog::DontConfirmOverwrite);
    SaveLog.setNameFilters({CommaSeparatedFilter, TextFileFilter});
    // A name typed without extension gets ".csv" while the CSV filter is
    // chosen, so a spreadsheet opens it; the text filter adds nothing.
    const auto suffixFor = [&SaveLog](const QString& filter) {
        SaveLog.setDefaultSuffix(filter == CommaSeparatedFilter ? QStringLiteral("csv") : QString());
    };
    connect(&SaveLog, &QFileDialog::filterSelected, &SaveLog, suffixFor);
    // The filter first: in a save dialog, selecting it would swap the
    // proposed name's extension.
    SaveLog.selectNameFilter(saveFilter_);
    suffixFor(saveFilter_);
    // The first save opens in the documents folder (the home folder when
    // there is none); later ones where the last save went.
    QString proposed = saveFile_;
    if (QFileInfo(proposed).isRelative()) {
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(documents).isDir())
            documents = QDir::homePath();
        proposed = QDir(documents).filePath(proposed);
    }
    SaveLog.selectFile(proposed);
    if (SaveLog.exec() != QDialog::Accepted)
        return false;
    const QString path = SaveLog.selectedFiles().value(0);
    // The next save proposes the same file and filter.
    saveFilter_ = SaveLog.selectedNameFilter();
    saveFile_ = path;
    SaveLogTo(path);
    unsaved_ = false;
    return true;
}

void TViewLogFm::Close1Click()
{
    FinishUserClose();
    hide();
}

void TViewLogFm::Copy1Click()
{
    CalculationLog->copy();
}

void TViewLogFm::SelectAll1Click()
{
    CalculationLog->selectAll();
}

void TViewLogFm::closeEvent(QCloseEvent* event)
{
    // The close box and the system menu come from the window system
    // (spontaneous). As the program ends, Qt closes every window without that
    // mark: that is shut-down, not the user closing the log, so the placement
    // waits for the window's destruction and the View Log mark stays as stored.
    if (event->spontaneous())
        FinishUserClose();
    // Accepted: the window only hides, and keeps the log.
    event->accept();
}

void TViewLogFm::FinishUserClose()
{
    if (closingHook_)
        RunCommand(closingHook_);
    if (viewLog1_)
        viewLog1_->setChecked(false);
}

} // namespace chronika
