#pragma once
// Two terminals on one data folder, and the means to run their actions interleaved as SQL
// Server under read committed lets them interleave (header only).
#include "db/Backend.h"
#include "db/Connection.h"
#include "server/engine/EmbeddedBackend.h"
#include "support/ClientFixture.h"
#include <QRegularExpression>
#include <functional>
#include <memory>

namespace kv::test {

// While alive, a client's BEGIN TRANSACTION locks nothing until its first write, so a read
// inside a transaction sees what another terminal committed meanwhile and blocks nobody.
class ReadCommitted {
public:
    ReadCommitted() { server::EmbeddedBackend::setClientLocking(server::EmbeddedBackend::ClientLocking::AtFirstWrite); }
    ~ReadCommitted() { server::EmbeddedBackend::setClientLocking(server::EmbeddedBackend::ClientLocking::AtBegin); }
    ReadCommitted(const ReadCommitted&) = delete;
    ReadCommitted& operator=(const ReadCommitted&) = delete;
};

// Runs `other` once, right before `terminal` next sends a command whose text matches
// `pattern` (letter case ignored): "A reads, B reads and writes, A writes" when the pattern
// is A's write and `other` is B's whole action. True once it ran.
class Interleave {
public:
    Interleave(ClientFixture& terminal, const QString& pattern, std::function<void()> other)
        : m_terminal(terminal), m_pattern(pattern, QRegularExpression::CaseInsensitiveOption), m_other(std::move(other))
    {
        m_terminal.beforeCommand = [this](const db::Command& command) {
            if (m_ran || !m_pattern.match(command.text).hasMatch())
                return;
            m_ran = true;
            const db::Connection::AnotherTerminal otherProcess;  // its dialogs wait on no lock of ours
            m_other();
        };
    }
    ~Interleave() { m_terminal.beforeCommand = {}; }
    Interleave(const Interleave&) = delete;
    Interleave& operator=(const Interleave&) = delete;

    bool ran() const { return m_ran; }

private:
    ClientFixture& m_terminal;
    QRegularExpression m_pattern;
    std::function<void()> m_other;
    bool m_ran = false;
};

}  // namespace kv::test
