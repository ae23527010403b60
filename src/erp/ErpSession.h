#pragma once
#include "erpapi/ErpApi.h"

#include <memory>
#include <vector>

namespace kv {

class AppContext;

// One ERP session for one booking operation: creating it creates the kernel and opens the
// company for the branch (telling the user when either fails); every document, query and
// printer is made through it and released with it. close() releases everything, company
// first, then the kernel; after a kernel that could not be created it ends the operation
// silently. The destructor releases on every other path (an exception included).
class ErpSession {
public:
    // The database login the ERP library opens companies with (no password).
    static inline const QString DatabaseUser = QStringLiteral("WWLIWGZV");

    ErpSession(AppContext& context, int branch);
    ~ErpSession();
    ErpSession(const ErpSession&) = delete;
    ErpSession& operator=(const ErpSession&) = delete;

    bool kernelFailed() const { return m_kernelFailed; }
    // Throws ErpError when the company is not open: no ERP work runs without one.
    erpapi::Company& company();
    erpapi::Document& newDocument(erpapi::DocumentKind kind);
    erpapi::Query& newQuery();
    erpapi::Printer& newPrinter();

    void close();  // throws SilentAbort when the kernel could not be created

    // The branch's condition-pricing switch of the ERP's invoice parameters.
    bool conditionPricingOn(int branch);

    static erpapi::Credentials credentials(const AppContext& context, int branch);

private:
    AppContext& m_context;
    std::unique_ptr<erpapi::Kernel> m_kernel;
    std::unique_ptr<erpapi::Company> m_company;
    std::vector<std::unique_ptr<erpapi::Document>> m_documents;
    std::vector<std::unique_ptr<erpapi::Query>> m_queries;
    std::vector<std::unique_ptr<erpapi::Printer>> m_printers;
    bool m_kernelFailed = false;
    bool m_closed = false;

    void kernelCreate();
    void sirketCreate(int branch);
    void release();
    erpapi::Kernel& kernel();
};

}  // namespace kv
