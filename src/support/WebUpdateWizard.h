#pragma once
#include "platform/UpdateControlFile.h"
#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace kv::platform { class ProgramUpdate; }

namespace kv::support {

// The update wizard "Program Güncelleme": checks the update server at once, shows the new
// version, its "Neler Yeni" text and the files to fetch, installs them and restarts the
// program.
class WebUpdateWizard : public QDialog {
    Q_OBJECT
public:
    enum class Outcome {
        Restarted,   // the updated program was started; this copy must end
        NotUpdated,  // no connection, nothing newer, cancelled or failed
    };

    WebUpdateWizard(platform::ProgramUpdate& update, QWidget* parent = nullptr);

    // Shows the wizard modally.
    static Outcome run(platform::ProgramUpdate& update, QWidget* parent = nullptr);
    Outcome outcome() const { return m_outcome; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum Page { WelcomePage, VersionPage, NewsPage, FilesPage, ProgressPage, ResultPage };

    QWidget* buildWelcomePage();
    QWidget* buildVersionPage();
    QWidget* buildNewsPage();
    QWidget* buildFilesPage();
    QWidget* buildProgressPage();
    QWidget* buildResultPage();
    QPushButton* addButton(const QString& name, const QString& text);
    void showPage(Page page, std::initializer_list<QPushButton*> buttons);
    void offerTextWindow(QWidget* view, const QString& title, std::function<QString()> text);

    void check();
    void showVersion();
    void showFiles();
    void getUpdates();
    void showResult(const QString& text, bool installed);
    void restartProgram();

    platform::ProgramUpdate& m_update;
    platform::UpdateControlFile m_control;
    QList<platform::UpdateFile> m_changed;
    Outcome m_outcome = Outcome::NotUpdated;
    bool m_busy = false;
    bool m_started = false;

    QStackedWidget* m_pages = nullptr;
    QLabel* m_versionResult = nullptr;
    QLabel* m_currentVersion = nullptr;
    QLabel* m_newVersion = nullptr;
    QLabel* m_available = nullptr;
    QPlainTextEdit* m_news = nullptr;
    QListWidget* m_components = nullptr;
    QListWidget* m_files = nullptr;
    QLabel* m_noFiles = nullptr;
    QLabel* m_currentFile = nullptr;
    QProgressBar* m_fileProgress = nullptr;
    QProgressBar* m_totalProgress = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_getUpdates = nullptr;
    QPushButton* m_restart = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kv::support
