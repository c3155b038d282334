// Speech on Linux: speech-dispatcher, the desktop's speech service, through its client library.
#ifndef _WIN32

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/speaker.h"

namespace quorvanel {

namespace {

// The library's name by its ABI version, as Debian's libspeechd2 installs it. It is loaded when
// speech is first wanted, not linked: a game without speech needs neither it nor its GLib.
constexpr const char* SpeechLibrary = "libspeechd.so.2";

// The few parts of the library's C interface the game uses, declared here from its manual: the
// connection is opaque, the enums are passed by value as ints.
struct SPDConnection;
constexpr int SpdModeSingle = 0;
// Queued after other text, cut off only by a cancel or a more urgent client.
constexpr int SpdPriorityText = 3;
using TSpdOpen2 = SPDConnection* (*)(const char* clientName, const char* connectionName,
                                     const char* userName, int mode, void* address, int autospawn,
                                     char** errorResult);
using TSpdClose = void (*)(SPDConnection*);
using TSpdSay = int (*)(SPDConnection*, int priority, const char* text);
using TSpdCancel = int (*)(SPDConnection*);
using TSpdSetLanguage = int (*)(SPDConnection*, const char* language);

struct TSpdApi {
  TSpdOpen2 Open2 = nullptr;
  TSpdClose Close = nullptr;
  TSpdSay Say = nullptr;
  TSpdCancel Cancel = nullptr;
  TSpdSetLanguage SetLanguage = nullptr;
};

// The loader's own calls rather than SDL's: SDL keeps its error text per thread, and a thread
// of the game's own would leave that behind when it ends.
template <typename TFunction>
bool Resolve(void* library, const char* name, TFunction& function) {
  function = reinterpret_cast<TFunction>(::dlsym(library, name));
  return function != nullptr;
}

std::string LoaderError() {
  const char* error = ::dlerror();
  return error != nullptr ? error : "unknown error";
}

// What the game asks of the connection, in order.
struct TCommand {
  enum class TKind : uint8_t { Cancel, Say };
  TKind Kind = TKind::Say;
  std::string Text;
  TLanguage Language = TLanguage::Japanese;
};

// Shared by the game and the thread that talks to the daemon, which may outlive the speaker
// when the daemon stops answering: the game never waits on the daemon, neither for a line nor
// at its end.
struct TChannel {
  std::mutex Lock;
  std::condition_variable Changed;
  std::deque<TCommand> Commands;
  bool Ending = false;
  bool Done = false;
};

// A line queued that long ago and still unsaid has nobody listening: a daemon that stopped
// reading would otherwise let the queue grow for the whole game.
constexpr std::size_t MostQueued = 1000;

// The thread's work: the library loaded and the connection opened, then each command sent, to
// the end; why it could not, once on `log`.
void Talk(const std::shared_ptr<TChannel>& channel, std::ostream& log) {
  // A daemon gone away makes the library write to a closed socket: that is an error to it, not
  // a reason to end the game.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

  std::string whyNot;
  SPDConnection* connection = nullptr;
  TSpdApi api;
  // Kept loaded to the end, as SDL_mixer is: the library's own threads and handlers may remain.
  void* library = ::dlopen(SpeechLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    whyNot = LoaderError();
  } else if (!Resolve(library, "spd_open2", api.Open2) ||
             !Resolve(library, "spd_close", api.Close) || !Resolve(library, "spd_say", api.Say) ||
             !Resolve(library, "spd_cancel", api.Cancel) ||
             !Resolve(library, "spd_set_language", api.SetLanguage)) {
    whyNot = LoaderError();
  } else {
    char* error = nullptr;
    // The default address (SPEECHD_ADDRESS, else the user's socket); the daemon is started if
    // it is installed and not running, as every client of it does.
    connection = api.Open2("quorvanel", "main", nullptr, SpdModeSingle, nullptr, 1, &error);
    if (connection == nullptr) {
      whyNot = "cannot reach speech-dispatcher";
      if (error != nullptr) whyNot += std::string(": ") + error;
    }
    // The library's own allocation, for the caller to free.
    std::free(error);
  }
  if (connection == nullptr) {
    // One line, written whole, as the game's other threads may write too.
    for (char& c : whyNot) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    std::ostringstream line;
    line << "speech is off: " << whyNot << "\n";
    log << line.str() << std::flush;
  }

  std::optional<TLanguage> voice;
  bool broken = false;
  std::unique_lock<std::mutex> hold(channel->Lock);
  while (true) {
    channel->Changed.wait(hold, [&] { return channel->Ending || !channel->Commands.empty(); });
    if (channel->Commands.empty()) break;
    TCommand command = std::move(channel->Commands.front());
    channel->Commands.pop_front();
    if (connection == nullptr || broken) continue;
    hold.unlock();
    int status = 0;
    if (command.Kind == TCommand::TKind::Cancel) {
      status = api.Cancel(connection);
    } else {
      if (voice != command.Language) {
        status = api.SetLanguage(connection, std::string(LanguageCode(command.Language)).c_str());
        voice = command.Language;
      }
      if (status == 0) status = api.Say(connection, SpdPriorityText, command.Text.c_str());
    }
    if (status < 0) {
      // The daemon went away: said once, and nothing more is sent.
      broken = true;
      std::ostringstream line;
      line << "speech is off: speech-dispatcher stopped answering\n";
      log << line.str() << std::flush;
    }
    hold.lock();
  }
  hold.unlock();
  if (connection != nullptr) api.Close(connection);
  {
    const std::lock_guard<std::mutex> done(channel->Lock);
    channel->Done = true;
  }
  channel->Changed.notify_all();
}

class TSpeechDispatcher final : public TSpeaker {
 public:
  explicit TSpeechDispatcher(std::ostream& log) : Channel(std::make_shared<TChannel>()) {
    std::thread([channel = Channel, &log] { Talk(channel, log); }).detach();
  }

  // What is still queued is dropped; the thread closes the connection when it gets there. The
  // game waits for that a moment only: a daemon that stopped answering keeps the thread.
  ~TSpeechDispatcher() override {
    std::unique_lock<std::mutex> hold(Channel->Lock);
    Channel->Commands.clear();
    Channel->Ending = true;
    Channel->Changed.notify_all();
    Channel->Changed.wait_for(hold, std::chrono::milliseconds(500), [&] { return Channel->Done; });
  }
  TSpeechDispatcher(const TSpeechDispatcher&) = delete;
  TSpeechDispatcher& operator=(const TSpeechDispatcher&) = delete;

 protected:
  void Speak(const std::string& text, TLanguage language, bool cutIn) override {
    const std::lock_guard<std::mutex> hold(Channel->Lock);
    if (cutIn) Channel->Commands.push_back({TCommand::TKind::Cancel, {}, language});
    if (Channel->Commands.size() < MostQueued) {
      Channel->Commands.push_back({TCommand::TKind::Say, text, language});
    }
    Channel->Changed.notify_all();
  }

  void Silence() override {
    const std::lock_guard<std::mutex> hold(Channel->Lock);
    Channel->Commands.push_back({TCommand::TKind::Cancel, {}, TLanguage::Japanese});
    Channel->Changed.notify_all();
  }

 private:
  std::shared_ptr<TChannel> Channel;
};

}  // namespace

std::unique_ptr<TSpeaker> MakeSystemSpeaker(std::ostream& log) {
  return std::make_unique<TSpeechDispatcher>(log);
}

}  // namespace quorvanel

#endif
