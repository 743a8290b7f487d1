#include "frontend/runner.h"

#include <algorithm>

namespace frontend {
namespace {

emu::MouseButton ToEmu(MouseButtonName button) {
  switch (button) {
    case MouseButtonName::Left: return emu::MouseButton::Left;
    case MouseButtonName::Right: return emu::MouseButton::Right;
    case MouseButtonName::Middle: return emu::MouseButton::Middle;
  }
  return emu::MouseButton::Left;
}

uint8_t ButtonBit(MouseButtonName button) { return uint8_t(1u << static_cast<int>(button)); }


// True when a command is waiting, taking the next one from `next` if need be.
bool HaveCommand(Runner* runner) {
  if (runner->commands.empty() && runner->next) {
    Command command;
    if (runner->next(&command)) runner->commands.push_back(std::move(command));
    else runner->next = nullptr;
  }
  return !runner->commands.empty();
}

void Record(Runner* runner, const Command& command) {
  RecordIdle(runner);
  if (runner->record) runner->record(command);
}

void Deliver(Runner* runner, const Command& command, emu::PollKind kind) {
  switch (command.kind) {
    case CommandKind::Move: emu::InjectMouseMotion(command.x, command.y); break;
    case CommandKind::Press:
      emu::InjectMouseButton(ToEmu(command.button), true);
      runner->heldButtons |= ButtonBit(command.button);
      break;
    case CommandKind::Release:
      emu::InjectMouseButton(ToEmu(command.button), false);
      runner->heldButtons &= uint8_t(~ButtonBit(command.button));
      break;
    case CommandKind::Key:
      emu::InjectKey(ScriptKeyCode);
      runner->keyGiven = true;
      break;
    case CommandKind::NamedKey: emu::InjectKey(command.key); break;
    default: return;
  }
  Record(runner, command);
  runner->pollUsed = true;
  runner->skipNextMainPoll = kind == emu::PollKind::MainPoll;
}

// The next key of the `type` in front, as the NamedKey it is on its own;
// the command goes when its last key does.
Command NextTypedKey(Runner* runner) {
  Command& type = runner->commands.front();
  Command key;
  key.kind = CommandKind::NamedKey;
  key.line = type.line;
  KeyWordOfCharacter(type.text[runner->typed], &key.key);
  if (++runner->typed == type.text.size()) {
    runner->typed = 0;
    runner->commands.pop_front();
  }
  return key;
}

bool ScriptDone(Runner* runner) {
  return !HaveCommand(runner) &&
         (!runner->finishWhenDone || (runner->keyGiven && runner->heldButtons == 0));
}

}  // namespace

void RecordIdle(Runner* runner) {
  // Consecutive waits add up: the poll that ends one starts the next.
  if (runner->record)
    for (const Command& wait : IdleWaits(runner->idleReadyPolls)) runner->record(wait);
  runner->idleReadyPolls = 0;
}

bool FrontCommandBegun(const Runner& runner) {
  if (runner.commands.empty()) return false;
  CommandKind kind = runner.commands.front().kind;
  return (kind == CommandKind::Wait && runner.waitStarted) ||
         (kind == CommandKind::Type && runner.typed > 0);
}

void QueueFinish(Runner* runner) {
  uint8_t held = runner->heldButtons;
  bool keyComing = runner->keyGiven;
  for (const Command& command : runner->commands) {
    if (command.kind == CommandKind::Key) keyComing = true;
    if (command.kind == CommandKind::Press) held |= ButtonBit(command.button);
    if (command.kind == CommandKind::Release) held &= uint8_t(~ButtonBit(command.button));
  }
  for (MouseButtonName button :
       {MouseButtonName::Left, MouseButtonName::Right, MouseButtonName::Middle}) {
    if (!(held & ButtonBit(button))) continue;
    Command release;
    release.kind = CommandKind::Release;
    release.button = button;
    runner->commands.push_back(release);
  }
  if (keyComing) return;
  Command key;
  key.kind = CommandKind::Key;
  runner->commands.push_back(key);
}

void BeginPoll(Runner* runner, emu::PollKind kind) {
  runner->pollUsed = false;
  runner->kind = kind;
  if (kind == emu::PollKind::MainPoll) {
    emu::AdvanceClock(ClockStepMilliseconds);
    runner->ready = !runner->skipNextMainPoll;
  } else {
    // A drag's wait loop has read the mouse before its first wait and reads
    // it again after every one.
    runner->ready = true;
  }
  runner->skipNextMainPoll = false;
}

void JumpClock(Runner* runner, uint32_t milliseconds) {
  emu::AdvanceClock(milliseconds);
  Command sleep;
  sleep.kind = CommandKind::Sleep;
  sleep.milliseconds = milliseconds;
  Record(runner, sleep);
  runner->pollUsed = true;
}

// Counts a poll made after the script's end; past the bound the program is
// stopped.
static void CountPollAfterEnd(Runner* runner) {
  if (!runner->notEnded || !ScriptDone(runner)) return;
  if (++runner->pollsAfterEnd > runner->endPolls) runner->notEnded();
}

static void RunCommandsAt(Runner* runner, emu::PollKind kind) {
  while (PollOpen(*runner)) {
    if (!HaveCommand(runner)) {
      // Also after the script's own key: a drag that still holds a button
      // would otherwise wait for ever, and the key with it.
      if (!runner->finishWhenDone || (runner->keyGiven && runner->heldButtons == 0)) return;
      QueueFinish(runner);
      continue;
    }
    Command& command = runner->commands.front();
    switch (command.kind) {
      case CommandKind::Wait:
        if (!runner->waitStarted) {
          runner->waitStarted = true;
          runner->waitLeft = command.count;
        }
        if (runner->waitLeft > 0) {
          --runner->waitLeft;
          return;  // this poll goes by with nothing new
        }
        runner->waitStarted = false;
        runner->commands.pop_front();
        break;
      case CommandKind::Sleep: {
        uint32_t milliseconds = command.milliseconds;
        runner->commands.pop_front();
        JumpClock(runner, milliseconds);
        break;
      }
      case CommandKind::Shot: {
        Command shot = command;
        runner->commands.pop_front();
        if (runner->takeShot && !runner->takeShot(shot)) runner->shotFailed = true;
        break;
      }
      case CommandKind::Type: Deliver(runner, NextTypedKey(runner), kind); break;
      default: {
        Command input = command;
        runner->commands.pop_front();
        Deliver(runner, input, kind);
        break;
      }
    }
  }
}

void RunCommands(Runner* runner) { RunCommandsAt(runner, runner->kind); }

void EndPoll(Runner* runner) {
  if (runner->ready && !runner->pollUsed) ++runner->idleReadyPolls;
}

bool RunnerPoll(Runner* runner, emu::PollKind kind) {
  if (kind == emu::PollKind::KeyWait) {
    // The program waits for a key outside its main loop (a failure message):
    // give the script's key if it comes next, or say the input has ended.
    bool more = HaveCommand(runner);
    CommandKind next = more ? runner->commands.front().kind : CommandKind::Wait;
    if (next == CommandKind::Key || next == CommandKind::NamedKey || next == CommandKind::Type) {
      Command key = next == CommandKind::Type ? NextTypedKey(runner) : runner->commands.front();
      if (next != CommandKind::Type) runner->commands.pop_front();
      emu::InjectKey(next == CommandKind::Key ? ScriptKeyCode : key.key);
      if (next == CommandKind::Key) runner->keyGiven = true;
      return true;
    }
    CountPollAfterEnd(runner);
    return false;
  }
  BeginPoll(runner, kind);
  RunCommandsAt(runner, kind);
  EndPoll(runner);
  CountPollAfterEnd(runner);
  return true;
}

void QueueMove(Runner* runner, int32_t x, int32_t y) {
  if (x == runner->queuedX && y == runner->queuedY) return;
  runner->queuedX = x;
  runner->queuedY = y;
  Command move;
  move.kind = CommandKind::Move;
  move.x = x;
  move.y = y;
  if (!runner->commands.empty() && runner->commands.back().kind == CommandKind::Move)
    runner->commands.back() = move;
  else
    runner->commands.push_back(move);
}

uint64_t CatchUpClock(Runner* runner, uint64_t real, uint64_t virtualElapsed) {
  if (runner->kind != emu::PollKind::MainPoll || !PollOpen(*runner) ||
      real <= virtualElapsed + CatchUpMilliseconds)
    return 0;
  const uint64_t jump = std::min<uint64_t>(real - virtualElapsed, ScriptMaxSleepSeconds * 1000ull);
  JumpClock(runner, static_cast<uint32_t>(jump));
  return jump;
}

}  // namespace frontend
