#pragma once
#include "erpapi/ErpApi.h"

#include <functional>

namespace kv::server {

// The stand-in for the ERP vendor's booking library: books into the ERP tables of the data
// folder's ERP file on a connection of its own (src/server/procedures/ERP.md has its rules).
// The data folder is asked for each kernel, so it follows the order database in use.
class StandInErpLibrary : public erpapi::Library {
public:
    explicit StandInErpLibrary(std::function<QString()> dataFolder) : m_dataFolder(std::move(dataFolder)) {}
    std::unique_ptr<erpapi::Kernel> createKernel() override;

    // Where the printers of its kernels hand each printout (none: the job is only recorded).
    void setPrintoutShown(erpapi::PrintoutShown shown) { m_printoutShown = std::move(shown); }

private:
    std::function<QString()> m_dataFolder;
    erpapi::PrintoutShown m_printoutShown;
};

}  // namespace kv::server
