#pragma once
// This build's help viewer: a window that answers the help commands from the
// help file. Contents shows the contents topic; a keyword shows the topic it
// names, or a list of near matches, or says that nothing matches; the index
// lists every keyword; the finder shows contents, index and search together;
// quit closes the window.
#include <QWidget>

#include "ui/help/help_file.h"
#include "ui/help/help_port.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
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

    // Where a bare help file name is looked for: the data folders.
    static QString ResolveHelpFile(const QString& helpFile);

private:
    void LoadHelpFile(const QString& helpFile);
    void ShowTopic(const QString& id);
    void ShowKeyword(const QString& keyword);
    void ShowMessage(const QString& title, const QString& text);
    void FillLists();
    void RunSearch();
    void OpenItem(QListWidgetItem* item);
    void Present(QWidget* owner);

    QString loadedFrom_;
    HelpFile file_;
    QString currentTopic_;
    QTabWidget* navigation_ = nullptr;
    QListWidget* contentsList_ = nullptr;
    QLineEdit* indexFilter_ = nullptr;
    QListWidget* indexList_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QListWidget* searchResults_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

} // namespace chronika
