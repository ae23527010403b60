/*
 * Holds the kernel, the company and the objects made from them for one ERP operation, and takes
 * them down in reverse order. A kernel or company that cannot be opened is reported to the user in
 * the constructor without an exception; the first call that needs it then throws ErpError through
 * kernel() or company(). The references handed out belong to the session and end with release(),
 * which both close() and the destructor use.
 */
#include "ErpSession.h"

#include "app/AppContext.h"
#include "core/SilentAbort.h"
#include "widgets/Dialogs.h"

namespace kv {

ErpSession::ErpSession(AppContext& context, int branch) : m_context(context) {
    kernelCreate();
    // Without a kernel there is nothing to open a company with, and the user has already been told
    // once.
    if (!m_kernelFailed) sirketCreate(branch);
}

ErpSession::~ErpSession() {
    try {
        release();
    } catch (...) {
        // A release failing while another error unwinds is not reported over it.
    }
}

erpapi::Credentials ErpSession::credentials(const AppContext& context, int branch) {
    erpapi::Credentials credentials;
    credentials.databaseKind = 0;
    credentials.companyDatabase = context.properties->AktarimSirketi;
    credentials.databaseUser = DatabaseUser;
    credentials.databasePassword = QString();
    credentials.erpUser = context.user->TicarisetUser;
    credentials.erpPassword = context.user->TicarisetPassword;
    credentials.branch = branch;
    return credentials;
}

void ErpSession::kernelCreate() {
    try {
        // A library that is not loaded takes the same path as a failed creation: one message and
        // m_kernelFailed set.
        if (!m_context.erpLibrary) throw erpapi::ErpError(QStringLiteral("NetOpenX kütüphanesi yüklü değil."));
        m_kernel = m_context.erpLibrary->createKernel();
    } catch (const erpapi::ErpError& error) {
        m_kernel.reset();
        m_kernelFailed = true;
        m_context.dialogs.message(QStringLiteral("NetopenX ayarları bulunamıyor...") + error.text(), MessageKind::Caution);
    }
}

// A failure here leaves the kernel in place and m_kernelFailed false, so close() does not end the
// operation silently; company() throws instead.
void ErpSession::sirketCreate(int branch) {
    try {
        m_company = m_kernel->openCompany(credentials(m_context, branch));
    } catch (const erpapi::ErpError& error) {
        m_company.reset();
        m_context.dialogs.message(QStringLiteral("Netsis Hata : ") + error.text(), MessageKind::Caution);
    }
}

erpapi::Kernel& ErpSession::kernel() {
    if (!m_kernel) throw erpapi::ErpError(QStringLiteral("NetOpenX çekirdeği oluşturulamadı."));
    return *m_kernel;
}

erpapi::Company& ErpSession::company() {
    if (!m_company) throw erpapi::ErpError(QStringLiteral("Netsis şirketi açılamadı."));
    return *m_company;
}

erpapi::Document& ErpSession::newDocument(erpapi::DocumentKind kind) {
    // The vector owns the document through a pointer, so the returned reference stays valid while
    // further documents are added.
    m_documents.push_back(kernel().newDocument(company(), kind));
    return *m_documents.back();
}

erpapi::Query& ErpSession::newQuery() {
    m_queries.push_back(kernel().newQuery(company()));
    return *m_queries.back();
}

erpapi::Printer& ErpSession::newPrinter() {
    m_printers.push_back(kernel().newPrinter(company()));
    return *m_printers.back();
}

bool ErpSession::conditionPricingOn(int branch) {
    erpapi::Query& query = newQuery();
    query.open(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =")
               + QString::number(branch));
    // Only 'E' switches it on: a NULL was read as 'H', and a branch without a row counts as off.
    return query.hasRow() && query.fieldText(QStringLiteral("C_YEDEK16")) == u"E";
}

void ErpSession::release() {
    if (m_closed) return;
    // Set before the work, so that after an exception below the destructor does not start the
    // release again.
    m_closed = true;
    m_printers.clear();
    m_queries.clear();
    m_documents.clear();
    m_company.reset();  // SirketClose
    if (m_kernel) {     // KernelClose
        try {
            m_kernel->releaseLibrary();
        } catch (...) {
            // The kernel is dropped even when releasing the library fails, and the error still
            // reaches the caller of close().
            m_kernel.reset();
            throw;
        }
        m_kernel.reset();
    }
}

void ErpSession::close() {
    release();
    if (m_kernelFailed) throw SilentAbort();
}

}  // namespace kv
