/*
 * Joins the marketing content to the main window and the search page. The constructor creates the
 * banners, messages, scrolling text and announcements, puts their widgets into layouts that
 * already exist, gives the banners callbacks into the search boxes and registers the first-showing
 * steps. From then on the work is driven from outside: by the window's steps, its footer action
 * and page signal, and by settingSwitched.
 */
#include "notifications/NotificationArea.h"
#include "app/AppContext.h"
#include "app/TfrmListeMain.h"
#include "catalogue/ComboFill.h"
#include "catalogue/SearchPage.h"
#include "notifications/BannerStrip.h"
#include "notifications/Banners.h"
#include "notifications/Messages.h"
#include "notifications/PlasiyerBildirimPage.h"
#include "notifications/ScrollingText.h"
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::notifications {

NotificationArea::NotificationArea(AppContext& context, TfrmListeMain& shell, catalogue::SearchPage& search)
    : QObject(&shell), m_context(context), m_shell(shell)
{
    m_banners = new Banners(context, this);
    m_messages = new Messages(context, &shell);
    m_scrollingText = new ScrollingText(context, this);
    m_announcements = new PlasiyerBildirimPage(context);
    // The four objects must exist by now: place takes their widgets, and the two calls after it
    // hook into m_banners and m_messages.
    place(search);
    connectSearch(search);
    registerSteps();
    connect(shell.action(QStringLiteral("actFooter")), &QAction::triggered, m_banners, &Banners::actFooterExecute);
    // With m_announcements as the context object the connection ends when that page is destroyed.
    connect(&shell, &TfrmListeMain::pageShown, m_announcements, [this](const QString& page) {
        if (page == QStringLiteral("tabPlasiyerBildirim"))
            m_announcements->tabPlasiyerBildirimShow();
    });
}

// The banners above the criteria, the scrolling text above the results, the footer under
// the work area of the window, the announcements among the representatives' pages.
void NotificationArea::place(catalogue::SearchPage& search)
{
    // The search page must have a QVBoxLayout; with another layout the cast gives null and the
    // next line fails.
    auto* layout = qobject_cast<QVBoxLayout*>(search.layout());
    layout->insertWidget(0, m_banners->strip());
    // The index is looked up after the strip went in at 0, so it counts the shift: with pgcAna
    // first at 2 it is now 3, the text takes 3 and pgcAna moves to 4.
    layout->insertWidget(layout->indexOf(search.pgcAna()), m_scrollingText->strip());
    m_scrollingText->strip()->hide();
    m_shell.centralWidget()->layout()->addWidget(m_banners->footer());
    m_banners->footer()->hide();
    // The page has to be added first, because setPageContent refers to it by its name.
    m_shell.addSubPage(QStringLiteral("pgcPlasiyer"), QStringLiteral("tabPlasiyerBildirim"),
                       QStringLiteral("Plasiyer Bildirim Ekranı"));
    m_shell.setPageContent(QStringLiteral("tabPlasiyerBildirim"), m_announcements);
}

void NotificationArea::connectSearch(catalogue::SearchPage& search)
{
    auto* quick = search.findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    auto* brand = search.findChild<QComboBox*>(QStringLiteral("cmbMarka"));
    auto* find = search.findChild<QPushButton*>(QStringLiteral("btnBul"));
    // The lambda keeps plain pointers, so the search page must outlive its use. Both boxes are
    // filled before the click, so the search it starts finds the new text and brand together.
    m_banners->search = [quick, brand, find](const QString& text, const QString& marka) {
        quick->setText(text);
        catalogue::ComboFill::selectText(*brand, marka);
        find->click();
    };
    // Empties both boxes without a click, so no search is started from here; index -1 leaves no
    // brand selected.
    m_banners->clearSearchBoxes = [quick, brand] {
        quick->clear();
        brand->setCurrentIndex(-1);
    };
}

void NotificationArea::registerSteps()
{
    m_shell.setStep(TfrmListeMain::Step::LoginMessage, [this] {
        m_messages->showLoginMessage();
        return true;
    });
    m_shell.setStep(TfrmListeMain::Step::MessageTimers, [this] {
        m_messages->startTimers();
        return true;
    });
}

void NotificationArea::settingSwitched(const QString& column, bool on)
{
    // Only ALTBANNER passes its off state on. USTBANNER or YURUYENYAZI switched off matches no
    // branch and does nothing, as does an unknown column.
    if (column == QStringLiteral("USTBANNER") && on)
        m_banners->startBanners();
    else if (column == QStringLiteral("ALTBANNER"))
        m_banners->startFooter(on);
    else if (column == QStringLiteral("YURUYENYAZI") && on)
        m_scrollingText->start();
}

}  // namespace kv::notifications
