#pragma once
#include "db/Backend.h"
#include <memory>
#include <vector>

namespace kv::test {

// What a recording back end was sent, and the answer it gives to every command.
struct Recorder {
    std::vector<db::Command> commands;
    db::CommandResult answer;
    bool open = false;
};

// A back end that records what the client sent and answers with a prepared result.
class RecordingBackend : public db::Backend {
public:
    explicit RecordingBackend(Recorder& recorder) : m_recorder(recorder) {}
    void open() override { m_recorder.open = true; }
    void close() override { m_recorder.open = false; }
    bool isOpen() const override { return m_recorder.open; }
    db::CommandResult run(const db::Command& command) override
    {
        m_recorder.commands.push_back(command);
        return m_recorder.answer;
    }

private:
    Recorder& m_recorder;
};

// Serves connections to `host` (every connection when empty) with a recording back end.
class RecordingProvider : public db::BackendProvider {
public:
    explicit RecordingProvider(Recorder& recorder, QString host = {}) : m_recorder(recorder), m_host(std::move(host)) {}
    bool accepts(const db::ConnectionOptions& options) const override
    {
        return m_host.isEmpty() || options.host() == m_host;
    }
    std::unique_ptr<db::Backend> create(const db::ConnectionOptions&) const override
    {
        return std::make_unique<RecordingBackend>(m_recorder);
    }
    QString networkHost(const QString&) const override { return QStringLiteral("127.0.0.1"); }

private:
    Recorder& m_recorder;
    QString m_host;
};

}  // namespace kv::test
