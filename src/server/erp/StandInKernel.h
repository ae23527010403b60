/*
 * Declares the kernel that hands out companies, and the documents, queries and printers bound to
 * them, until releaseLibrary is called.
 */
#pragma once
#include "erpapi/ErpApi.h"

namespace kv::server {

class StandInKernel : public erpapi::Kernel {
public:
    explicit StandInKernel(QString dataFolder, erpapi::PrintoutShown printoutShown = {})
        : m_dataFolder(std::move(dataFolder)), m_printoutShown(std::move(printoutShown)) {}
    std::unique_ptr<erpapi::Company> openCompany(const erpapi::Credentials& credentials) override;
    std::unique_ptr<erpapi::Document> newDocument(erpapi::Company& company, erpapi::DocumentKind kind) override;
    std::unique_ptr<erpapi::Query> newQuery(erpapi::Company& company) override;
    std::unique_ptr<erpapi::Printer> newPrinter(erpapi::Company& company) override;
    void releaseLibrary() override { m_released = true; }

private:
    QString m_dataFolder;
    // Copied into each new printer; when empty, print jobs are recorded but shown nowhere.
    erpapi::PrintoutShown m_printoutShown;
    // Set by releaseLibrary and not reset, so a released kernel stays unusable.
    bool m_released = false;
    void requireLive() const;
};

}  // namespace kv::server
