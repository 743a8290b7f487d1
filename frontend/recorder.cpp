#include "frontend/recorder.h"

#include <utility>

namespace frontend {

Recorder::Recorder(std::function<void(const std::string& text)> write)
    : write_(std::move(write)), writer_([this](const std::string& line) { write_(line + "\n"); }) {}

void Recorder::Begin(RecordedIn where, const std::string& program, const std::string& path,
                     const std::vector<std::string>& machineOptions) {
  write_(RecordingHeader(program, path, machineOptions, where));
}

void Recorder::Add(const Command& command) { writer_.Add(command); }

void Recorder::AddIdle(uint64_t polls) {
  for (const Command& wait : IdleWaits(polls)) writer_.Add(wait);
}

void Recorder::Flush() { writer_.Flush(); }

void Recorder::End() {
  Flush();
  write_(std::string(RecordingEndLine) + "\n");
}

}  // namespace frontend
