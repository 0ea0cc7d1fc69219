// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// This build's help viewer: a window that answers the help commands from the
// help file. Contents shows the contents topic; a keyword shows the topic it
// names, or a list of near matches, or says that nothing matches; the index
// lists every keyword; the finder shows contents, index and search together;
// quit closes the window.
//
// The contents, index and search pane stays beside the page. Back and Forward
// (Alt+Left, Backspace, Alt+Right, the mouse's side buttons) step through the
// pages shown, Home (Alt+Home) returns to the contents, Print (Ctrl+P) prints
// the page shown; F6 moves the keyboard between the pane and the page.
#include <QWidget>

#include "ui/help/help_file.h"
#include "ui/help/help_history.h"
#include "ui/help/help_port.h"

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class QTabWidget;
class QTextBrowser;

namespace chronika {

class HelpViewer : public QWidget, public HelpPort {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void SendHelp(const HelpRequest& request) override;

    // What the window shows, for tests and for the user's own navigation.
    QString CurrentTopicId() const { return currentTopic_; }
    QTextBrowser* Browser() const { return browser_; }
    QTabWidget* Navigation() const { return navigation_; }
    QListWidget* IndexList() const { return indexList_; }
    QListWidget* ContentsList() const { return contentsList_; }
    QLineEdit* SearchEdit() const { return searchEdit_; }
    QLineEdit* IndexFilter() const { return indexFilter_; }

    // Prints the page shown; the Print command asks for the printer first.
    void PrintPage(QPrinter* printer) const;

    // Where a bare help file name is looked for: the data folders.
    static QString ResolveHelpFile(const QString& helpFile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void LoadHelpFile(const QString& helpFile);
    void ShowTopic(const QString& id);
    void ShowKeyword(const QString& keyword);
    void Open(const HelpPage& page);
    void Render(const HelpPage& page);
    void ShowMessage(const QString& title, const QString& text);
    void GoBack();
    void GoForward();
    void GoHome();
    void Print();
    void UpdateActions();
    void FillLists();
    void RunSearch();
    void OpenItem(QListWidgetItem* item);
    void FocusPane();
    void SwitchFocus();
    void Present(QWidget* owner);

    QString loadedFrom_;
    HelpFile file_;
    QString currentTopic_;
    HelpHistory history_;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
    QAction* home_ = nullptr;
    QAction* print_ = nullptr;
    QTabWidget* navigation_ = nullptr;
    QListWidget* contentsList_ = nullptr;
    QLineEdit* indexFilter_ = nullptr;
    QListWidget* indexList_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QListWidget* searchResults_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

} // namespace chronika
