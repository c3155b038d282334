// The game in a web page: the page's canvas, its key, touch and focus events, the Gamepad API,
// Web Audio, a 50 ms tick on the browser's animation frames, and the progress file in IndexedDB.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/quoted_text.h"
#include "files/game_dump.h"
#include "files/json_writer.h"
#include "platform/frame_clock.h"
#include "platform/web/web_input.h"
#include "platform/web/web_pad.h"
#include "platform/web/web_sound.h"
#include "platform/web/web_surface.h"
#include "session/session.h"
#include "shell/game.h"
#include "shell/progress_file.h"
#include "view/language.h"
#include "view/narration.h"
#include "view/narration_texts.h"

namespace quorvanel {
namespace {

// The progress entry keeps the desktop file's name, in a folder named as IDBFS named its store.
// index.html asks early for the lock named after it ("quorvanel " and the path).
constexpr const char* ProgressPath = "/progress/quorvanel.dat";

// clang-format off
EM_JS(void, WebWarn, (const char* text), {
  console.warn(UTF8ToString(text));
});
// clang-format on

struct TWebOptions {
  std::optional<uint32_t> Seed;
  // The page's ticks are run by whoever drives it (a test), not by the clock.
  bool Stepped = false;
  TLanguage Language = TLanguage::Japanese;
};

class TWebPage;

// The record is kept in IndexedDB as IDBFS keeps a file (the database named after the folder,
// one entry per path), so that what earlier pages saved still loads; but only the one entry is
// read and written, by hand: IDBFS gives up on the whole store for one entry it cannot take, and
// then nothing would ever be saved again. An entry that is not a regular file of exactly the
// record's size is damaged: the game starts from defaults, as the desktop's does for a damaged
// file, and the next save puts a good entry in its place. Whatever else lies in the store is
// left alone. A store that cannot be opened, read or written is said on the page itself.
//
// One tab at a time keeps the progress: the first holds a Web Lock named after the entry for
// as long as it lives. Another tab of the site plays from what is stored but saves nothing, and
// says so above the game; when the lock comes to it (the keeping tab closed), it reads the
// entry again, so that its first save starts from what the other tab left.
// clang-format off
EM_JS(void, WebLoadProgress, (TWebPage* page, const char* file, int size), {
  var path = UTF8ToString(file);
  var folder = path.substring(0, path.lastIndexOf('/'));
  var storeName = 'FILE_DATA';
  var store = { db: null };
  Module.quorvanelStore = store;
  // The page's own line for it; the console gets the same.
  store.tell = function(kind, error) {
    var reason = error ? String(error.name ? error.name + ': ' + error.message : error) : "";
    var said = { load: 'progress is not kept: ', save: 'cannot save progress: ',
                 other: 'progress is kept by another tab of this site: this one does not save' };
    if (kind) console.warn(said[kind] + reason);
    if (Module.onQuorvanelStore) Module.onQuorvanelStore(kind, reason);
  };
  // The record's bytes as the game last saved them, under the path, as IDBFS kept a regular
  // file that Emscripten's file system had written (mode 0100666).
  store.save = function(page, contents) {
    var done = false;
    var finish = function(error) {
      if (done) return;
      done = true;
      store.tell(error ? 'save' : "", error);
      Module._quorvanel_stored(page, error ? 0 : 1);
    };
    try {
      var transaction = store.db.transaction([storeName], 'readwrite');
      transaction.oncomplete = function() { finish(null); };
      transaction.onabort = function() { finish(transaction.error || 'the write was abandoned'); };
      transaction.objectStore(storeName).put(
        { timestamp: new Date(), mode: 33206, contents: contents }, path);
    } catch (e) {
      finish(e);
    }
  };

  var keeper = true;
  var done = false;
  var loaded = function(error) {
    if (done) return;
    done = true;
    if (error) store.tell('load', error);
    else if (!keeper) store.tell('other', null);
    Module._quorvanel_loaded(page, error ? 0 : 1, keeper ? 1 : 0);
  };
  // Why an entry cannot be the record, or "" when it can.
  var damage = function(entry) {
    if (entry === undefined) return "";
    if (!entry || typeof entry !== 'object') return 'not a file entry';
    if (!(entry.timestamp instanceof Date) || isNaN(entry.timestamp.getTime())) return 'its time is not a date';
    if (typeof entry.mode !== 'number' || (entry.mode & 61440) !== 32768) return 'not a regular file';
    if (!(entry.contents instanceof Uint8Array)) return 'its contents are not bytes';
    if (entry.contents.length !== size) return entry.contents.length + ' bytes, not ' + size;
    return "";
  };
  // Reads the entry and hands it to the game (none: no record), then calls back with the error,
  // if any. The page opens the database (index.html, quorvanelOpenStore); the first read takes
  // the one its head opened as it started loading, if that is the folder.
  var read = function(then) {
    var early = window.quorvanelStoreOpening;
    window.quorvanelStoreOpening = null;
    var opened;
    try {
      opened = early && early.folder === folder ? early.db : window.quorvanelOpenStore(folder);
    } catch (e) {
      then(e);
      return;
    }
    opened.then(function(db) {
      try {
        if (store.db && store.db !== db) store.db.close();
        store.db = db;
        var get = store.db.transaction([storeName], 'readonly').objectStore(storeName).get(path);
        get.onerror = function() { then(get.error || 'the store could not be read'); };
        get.onsuccess = function() {
          var entry = get.result;
          var why = damage(entry);
          if (why) {
            console.warn('the stored progress is damaged (' + why + '): starting from defaults');
          }
          var kept = !why && entry !== undefined;
          var into = Module._quorvanel_entry(page, kept ? 1 : 0);
          if (kept) HEAPU8.set(entry.contents, into);
          then(null);
        };
      } catch (e) {
        then(e);
      }
    }, function(error) { then(error); });
  };

  // Without Web Locks (an address a browser does not trust, such as plain http to another
  // machine) every tab keeps the progress, as before.
  var locks = typeof navigator !== 'undefined' && navigator.locks;
  if (!locks) {
    read(loaded);
    return;
  }
  var lockName = 'quorvanel ' + path;
  // A lock's callback holds the lock until the promise it returns settles: never, here.
  var hold = function() { return new Promise(function() {}); };
  // Whether this tab holds the lock now (index.html, quorvanelAskLock). The page's head asks for
  // it as it starts loading, and the answer comes while the game's code loads.
  var early = window.quorvanelLock;
  var locked = early && early.name === lockName ? early.granted : window.quorvanelAskLock(lockName);
  locked.then(function(lock) {
    if (lock) {
      read(loaded);
      return;
    }
    keeper = false;
    read(loaded);
    locks.request(lockName, function() {
      read(function(error) {
        store.tell(error ? 'load' : "", error);
        Module._quorvanel_kept_here(page, error ? 0 : 1);
      });
      return hold();
    });
  }, function(error) {
    // A page the browser will not lock for (a file:// page, say) keeps its progress as before.
    console.warn('no lock on the progress: ' + error);
    if (keeper) read(loaded);
  });
});

EM_JS(void, WebStoreProgress, (TWebPage* page, const uint8_t* bytes, int size), {
  Module.quorvanelStore.save(page, HEAPU8.slice(bytes, bytes + size));
});

EM_JS(int, WebHasFocus, (), {
  return document.hasFocus() ? 1 : 0;
});

// The stepped page's frame goes on the canvas when the browser next draws the page.
EM_JS(void, WebAskFrame, (TWebPage* page), {
  window.requestAnimationFrame(function () { Module._quorvanel_show(page); });
});

EM_JS(void, WebAnnounce, (TWebPage* page, int stepped), {
  if (Module.onQuorvanelReady) Module.onQuorvanelReady(page, stepped !== 0);
});

// One batch of narrated lines, one per line of the text, for the page's log and its speech:
// whether it cuts in on what is still being spoken, and the game's language now.
EM_JS(void, WebNarrate, (const char* lines, int interrupts, int english), {
  if (Module.onQuorvanelNarration) {
    Module.onQuorvanelNarration(UTF8ToString(lines).split('\n'), interrupts !== 0, english !== 0);
  }
});
// clang-format on

class TWebPage {
 public:
  explicit TWebPage(const TWebOptions& options) : Options(options), Store(*this) {
    Sound.Recording = Options.Stepped;
  }

  void Start() {
    // The game is made at once and its title shown, as the window's is, before the page's
    // events are listened to: the title needs none of them, and no key or button reaches the
    // game before the stored progress is in (Loaded), which is read meanwhile. The title never
    // reads the progress.
    Instance = std::make_unique<TSession>(Pad, Sound, Surface, Store,
                                          TSessionOptions{Options.Seed, Options.Language});
    // The page's log holds the narration as text for any screen reader, and speaks it on demand.
    Instance->Narrating = true;
    if (!Options.Stepped) Tick();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnFocus);
    // The on-screen buttons, where the page has them. A finger's later events go to the button
    // it came down on, wherever it moves.
    for (std::size_t i = 0; i < TouchButtons.size(); ++i) {
      const bool padKey = i < TouchButtonCodes.size();
      const std::string_view code =
          padKey ? TouchButtonCodes[i] : TouchGameKeyCodes[i - TouchButtonCodes.size()];
      TouchButtons[i] = {this, padKey ? WebPadCode(code) : 0, WebGameKey(code)};
      const std::string target = "#touch-" + std::string(code);
      emscripten_set_touchstart_callback(target.c_str(), &TouchButtons[i], false, &OnTouch);
      emscripten_set_touchend_callback(target.c_str(), &TouchButtons[i], false, &OnTouch);
      emscripten_set_touchcancel_callback(target.c_str(), &TouchButtons[i], false, &OnTouch);
    }
    Focused = WebHasFocus() != 0;
    Pad.Watch();
    Listen();
    if (!Options.Stepped) emscripten_set_main_loop_arg(&OnAnimationFrame, this, 0, 0);
    WebLoadProgress(this, ProgressPath, static_cast<int>(ProgressFileSize));
  }

  // The stored progress has been read (or could not be): the game takes it, as the
  // window's game reads it at its start.
  void Loaded(bool ok, bool keeper) {
    ProgressKept = ok;
    Keeper = keeper;
    Store.Load(Instance->Game.State.Progress);
    ProgressIn = true;
    Listen();
    WebAnnounce(this, Options.Stepped ? 1 : 0);
  }

  void Stored(bool ok) {
    Storing = false;
    StoreFailed = !ok;
    if (StoreAgain) StoreProgress();
  }

  // The lock on the progress came to this tab, and the entry was read again.
  void KeptHere() {
    TakeOverPending = true;
    TakeOver();
  }

  // One tick, as the desktop's timer runs it; none under the help.
  void Tick() {
    // Nothing changes under the help, a lock that came meanwhile included.
    if (Instance->HelpOpen()) return;
    TakeOver();
    // The cues of the tick about to run carry its number.
    Sound.Tick = Instance->Ticks + 1;
    Instance->Tick();
    PassNarration(true);
  }

  // Said as the speech button is pressed, in the game's language: into the log, and spoken
  // when it turns speech on (the page knows which).
  void SaySpeech(bool on) {
    const std::string word =
        NarrationText(Language(), on ? TNarration::SpeechOn : TNarration::SpeechOff, {});
    WebNarrate(word.c_str(), Interrupts(TNarratedKind::Answer) ? 1 : 0,
               Language() == TLanguage::English ? 1 : 0);
    // What "on" brings follows it.
    if (on) CutIns.Announced();
  }

  // A pad button pressed with no finger on it (a screen reader's double tap, a mouse): its key
  // tapped, down and up at once, as a key pressed and let go before the next tick. A finger's
  // own touch never becomes a click: the touch callbacks take it.
  void Click(std::string_view code) {
    if (!Ready()) return;
    Sound.Unlock();
    if (std::find(TouchGameKeyCodes.begin(), TouchGameKeyCodes.end(), code) !=
        TouchGameKeyCodes.end()) {
      const std::optional<TGameKey> key = WebGameKey(code);
      Instance->GameKey(*key, true);
      Instance->GameKey(*key, false);
      PassNarration();
      return;
    }
    if (std::find(TouchButtonCodes.begin(), TouchButtonCodes.end(), code) ==
        TouchButtonCodes.end()) {
      return;
    }
    const int pad = WebPadCode(code);
    Instance->PadKey(pad, true);
    Instance->PadKey(pad, false);
  }

  // Ticks run one after the other in one task, as a stepped page's driver asks. Their frames go
  // on the canvas once, at the next animation frame: the driver may step many times before the
  // browser draws the page again, and only the last frame could ever be seen.
  void Step(int count) {
    Surface.Hold();
    for (int i = 0; i < count; ++i) Tick();
    if (FrameAsked) return;
    FrameAsked = true;
    WebAskFrame(this);
  }

  // What the stepped ticks presented, on the canvas now.
  void Show() {
    FrameAsked = false;
    Surface.Release();
  }

  bool Ready() const { return Instance != nullptr && ProgressIn; }
  bool Stepped() const { return Options.Stepped; }
  bool StoreIdle() const { return !Storing && !StoreAgain && !StoreFailed; }
  TGame& Game() { return Instance->Game; }
  TLanguage Language() const { return Instance->Language; }
  TWebSound& Audio() { return Sound; }
  int64_t TickCount() const { return Instance ? Instance->Ticks : 0; }
  bool Kept() const { return ProgressKept; }
  bool Keeps() const { return ProgressKept && Keeper; }

  // Writes a progress record as a finished game would, and keeps it; the game reads it on the
  // next load of the page.
  bool PutProgress(const TProgressBytes& bytes) { return Store.Save(DecodeProgress(bytes)); }

  // The entry as read from IndexedDB: where its bytes go when there is one, or nullptr.
  uint8_t* ReadEntry(bool present) {
    if (!present) {
      Entry.reset();
      return nullptr;
    }
    Entry.emplace();
    return Entry->data();
  }
  const std::optional<TProgressBytes>& StoredEntry() const { return Entry; }

  // Scratch text handed to the page by the test hooks; valid until the next hook call.
  std::string Reply;

 private:
  // The record as its entry in IndexedDB holds it; each save is handed on to IndexedDB at once.
  class TWebStore : public TProgressStore {
   public:
    explicit TWebStore(TWebPage& page) : Page(page) {}
    void Load(TProgressRecord& record) override {
      if (Page.Entry) {
        LoadProgressBytes(*Page.Entry, record);
      } else {
        SetProgressDefaults(record);
      }
    }
    bool Save(const TProgressRecord& record) override {
      // Another tab keeps the progress: the line above the game says so.
      if (!Page.Keeper) return false;
      Page.Entry = EncodeProgress(record);
      Page.StoreProgress();
      return true;
    }

   private:
    TWebPage& Page;
  };

  // A tab that gets the lock starts from the entry as read again, but not in the middle of a
  // game: that game ends unsaved, and the progress is taken over on the title.
  void TakeOver() {
    if (!TakeOverPending || Instance == nullptr || Instance->Game.State.InGame) return;
    TakeOverPending = false;
    Store.Load(Instance->Game.State.Progress);
    Keeper = true;
  }

  // What the tick (or a key between ticks) said, handed to the page in one call; a tick that
  // said nothing costs the page nothing.
  void PassNarration(bool tick = false) {
    const std::vector<TNarratedLine> lines = Instance->TakeNarration();
    if (lines.empty()) return;
    const bool cutsIn = tick ? CutIns.OfTick(lines, Instance->Ticks) : CutIns.OfKey(lines);
    std::string text;
    for (const TNarratedLine& line : lines) {
      if (!text.empty()) text += '\n';
      text += line.Text;
    }
    WebNarrate(text.c_str(), cutsIn ? 1 : 0, Language() == TLanguage::English ? 1 : 0);
  }

  void StoreProgress() {
    if (!ProgressKept) return;
    if (Storing) {
      StoreAgain = true;
      return;
    }
    Storing = true;
    StoreAgain = false;
    WebStoreProgress(this, Entry->data(), static_cast<int>(Entry->size()));
  }

  void Frame() {
    // The ticks start afresh a whole period after the help closes.
    if (Instance->HelpOpen()) {
      Clock.reset();
      return;
    }
    const int64_t now = static_cast<int64_t>(emscripten_get_now() * 1000.0);
    if (!Clock) Clock.emplace(now, TickMicros);
    if (!Clock->Due(now)) return;
    Tick();
    Clock->Advance(now);
  }

  static void OnAnimationFrame(void* page) { static_cast<TWebPage*>(page)->Frame(); }

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& page = *static_cast<TWebPage*>(data);
    const int code = WebPadCode(event->code);
    if (!page.Focused || !page.Ready()) return code != 0;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // As in the window: F1 opens and closes the help, Esc closes it, F2 switches the language,
    // and the browser does not take F1 for its own help.
    if (const std::optional<TGameKey> key = WebGameKey(event->code)) {
      if (page.Instance->GameKey(*key, down, event->repeat != 0)) {
        // The repeat and status keys answer at once, between ticks.
        page.PassNarration();
        return true;
      }
    }
    if (down) page.Sound.Unlock();
    page.Instance->PadKey(code, down);
    // The game's keys must not also scroll the page.
    return code != 0;
  }

  // A button for a pad key, or for one of the session's own keys.
  struct TTouchButton {
    TWebPage* Page = nullptr;
    int PadCode = 0;
    std::optional<TGameKey> Key;

    int HeldCode() const { return Key ? TouchGameKeyCode(*Key) : PadCode; }
  };

  // What a finger held (a pad code, or a session key's TouchGameKeyCode) goes down or up.
  void TouchHeld(int code, bool down) {
    for (const std::string_view name : TouchGameKeyCodes) {
      const std::optional<TGameKey> key = WebGameKey(name);
      if (key && TouchGameKeyCode(*key) == code) {
        Instance->GameKey(*key, down);
        return;
      }
    }
    if (down) {
      Pad.KeyDown(code);
    } else {
      Pad.KeyUp(code);
    }
  }

  // A finger on an on-screen button is that key held: down with the finger, up when it leaves.
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    const auto& button = *static_cast<const TTouchButton*>(data);
    auto& page = *button.Page;
    // The event is taken even when the game does not want it: a finger on the buttons must not
    // scroll or zoom the page, nor turn into mouse clicks.
    if (!page.Focused || !page.Ready()) return true;
    page.Sound.Unlock();
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& touch = event->touches[i];
      if (!touch.isChanged) continue;
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        const int code = button.HeldCode();
        if (page.Touches.Press(touch.identifier, code)) page.TouchHeld(code, true);
      } else if (const int code = page.Touches.Release(touch.identifier); code != 0) {
        page.TouchHeld(code, false);
      }
    }
    // As the keyboard's F1 and F2, the session's keys never reach the pad.
    if (button.Key) {
      page.PassNarration();
    } else {
      page.Instance->PadChanged();
    }
    return true;
  }

  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
    auto& page = *static_cast<TWebPage*>(data);
    page.Focused = type == EMSCRIPTEN_EVENT_FOCUS;
    // The releases of keys held now go elsewhere.
    if (!page.Focused) {
      page.Pad.ReleaseKeys();
      page.Touches.Clear();
    }
    page.Listen();
    return false;
  }

  // Keys and the controller reach the game while the page has the focus, once the progress is in.
  void Listen() { Pad.SetFocused(Focused && ProgressIn); }

  TWebOptions Options;
  TWebPad Pad;
  TTouchKeys Touches;
  std::array<TTouchButton, TouchButtonCodes.size() + TouchGameKeyCodes.size()> TouchButtons{};
  TWebSound Sound;
  TWebSurface Surface;
  TWebStore Store;
  std::unique_ptr<TSession> Instance;
  // Which of the narration's batches cut off what the page's voice still says.
  TCutIns CutIns;
  std::optional<TFrameClock> Clock;
  // A stepped page's frame waits for the animation frame asked for.
  bool FrameAsked = false;
  bool Focused = false;
  // The stored progress has been read into the game.
  bool ProgressIn = false;
  bool ProgressKept = false;
  // Whether this tab holds the progress's lock: only then are saves made.
  bool Keeper = true;
  bool TakeOverPending = false;
  bool Storing = false;
  bool StoreAgain = false;
  bool StoreFailed = false;
  // The progress entry's bytes as last read or saved; none when there is no good entry.
  std::optional<TProgressBytes> Entry;
};

// The page passes its query as arguments: --seed N fixes the generator, --lang ja|en picks the
// language, --stepped hands the ticks to the page. Anything else is reported and ignored, so a bad
// link still plays.
TWebOptions ParseOptions(int argc, char** argv) {
  TWebOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--stepped") {
      options.Stepped = true;
    } else if (arg == "--seed" && i + 1 < argc) {
      const std::string_view text = argv[++i];
      uint32_t seed = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (error == std::errc{} && end == text.data() + text.size() && !text.empty()) {
        options.Seed = seed;
      } else {
        WebWarn(("ignoring the bad seed " + QuotedText(text)).c_str());
      }
    } else if (arg == "--lang" && i + 1 < argc) {
      const std::string_view code = argv[++i];
      if (const auto language = LanguageFromCode(code)) {
        options.Language = *language;
      } else {
        WebWarn(("ignoring the bad language " + QuotedText(code)).c_str());
      }
    } else {
      WebWarn(("ignoring the argument " + QuotedText(arg)).c_str());
    }
  }
  return options;
}

std::string HexOf(std::span<const uint8_t> bytes) {
  constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : bytes) {
    hex += Digits[byte >> 4];
    hex += Digits[byte & 15];
  }
  return hex;
}

// The bytes of exactly 2 * size hex digits, or nothing.
template <std::size_t Size>
std::optional<std::array<uint8_t, Size>> BytesOfHex(std::string_view hex) {
  if (hex.size() != 2 * Size) return std::nullopt;
  std::array<uint8_t, Size> bytes{};
  for (std::size_t i = 0; i < Size; ++i) {
    const auto [end, error] =
        std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
    if (error != std::errc{} || end != hex.data() + 2 * i + 2) return std::nullopt;
  }
  return bytes;
}

}  // namespace
}  // namespace quorvanel

using quorvanel::TWebPage;

// Called back by the page; the page pointer is the one main handed it.
extern "C" {

EMSCRIPTEN_KEEPALIVE void quorvanel_loaded(TWebPage* page, int ok, int keeper) {
  page->Loaded(ok != 0, keeper != 0);
}

// The entry read: 1 when it is a good record, whose 109 bytes the page then writes where this
// points; 0 when there is none (or a damaged one), and the game starts from the defaults.
EMSCRIPTEN_KEEPALIVE uint8_t* quorvanel_entry(TWebPage* page, int present) {
  return page->ReadEntry(present != 0);
}

EMSCRIPTEN_KEEPALIVE void quorvanel_kept_here(TWebPage* page, int ok) {
  if (ok != 0) page->KeptHere();
}

EMSCRIPTEN_KEEPALIVE void quorvanel_stored(TWebPage* page, int ok) {
  page->Stored(ok != 0);
}

// The speech button was pressed: its word goes to the page's narration, in the game's language.
EMSCRIPTEN_KEEPALIVE void quorvanel_say_speech(TWebPage* page, int on) {
  if (page->Ready()) page->SaySpeech(on != 0);
}

// A pad button clicked (its id's code, "Digit1", "F1", ...) rather than touched.
EMSCRIPTEN_KEEPALIVE void quorvanel_click(TWebPage* page, const char* code) {
  page->Click(code);
}

// The hooks below drive a stepped page only: a playing page's ticks belong to its clock.

// Runs that many ticks; false when the page is not stepped or not ready.
EMSCRIPTEN_KEEPALIVE int quorvanel_step(TWebPage* page, int count) {
  if (!page->Stepped() || !page->Ready()) return 0;
  page->Step(count);
  return 1;
}

// Puts what the stepped ticks painted on the canvas at once, as the next animation frame would:
// the test reads the canvas right after stepping.
EMSCRIPTEN_KEEPALIVE void quorvanel_show(TWebPage* page) {
  page->Show();
}

// As the headless runner's seed command: the generator's state from the next draw on.
EMSCRIPTEN_KEEPALIVE int quorvanel_set_seed(TWebPage* page, uint32_t seed) {
  if (!page->Stepped() || !page->Ready()) return 0;
  page->Game().Rng.Seed = seed;
  return 1;
}

// The generator's state, as the runner's dump gives it.
EMSCRIPTEN_KEEPALIVE double quorvanel_seed(TWebPage* page) {
  if (!page->Ready()) return -1;
  return static_cast<double>(page->Game().Rng.Seed);
}

// Puts a progress record (109 bytes in hex) in place of the stored one, for the next load of the
// page: a test starts a later mission this way. False when the page is not stepped, the record
// is malformed or it cannot be written.
EMSCRIPTEN_KEEPALIVE int quorvanel_put_progress(TWebPage* page, const char* hex) {
  if (!page->Stepped() || !page->Ready()) return 0;
  const auto bytes = quorvanel::BytesOfHex<quorvanel::ProgressFileSize>(hex);
  return bytes && page->PutProgress(*bytes) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double quorvanel_ticks(TWebPage* page) {
  return static_cast<double>(page->TickCount());
}

// The cues since the last call as JSON, [tick, "play" | "stop", wave] each, as the runner dumps
// them.
EMSCRIPTEN_KEEPALIVE const char* quorvanel_cues(TWebPage* page) {
  quorvanel::TJsonWriter json;
  quorvanel::DumpCues(json, page->Audio().Cues);
  page->Audio().Cues.clear();
  page->Reply = json.Text();
  return page->Reply.c_str();
}

// The game's models as the runner's dump has them, the maze only when asked for; the tick, the
// generator and the cues have hooks of their own.
EMSCRIPTEN_KEEPALIVE const char* quorvanel_models(TWebPage* page, int withMaze) {
  quorvanel::TJsonWriter json;
  json.BeginObject();
  if (page->Ready()) quorvanel::DumpModels(json, page->Game(), page->Language(), withMaze != 0);
  json.EndObject();
  page->Reply = json.Text();
  return page->Reply.c_str();
}

// The progress file's bytes in hex, empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* quorvanel_progress(TWebPage* page) {
  const auto& entry = page->StoredEntry();
  page->Reply = entry ? quorvanel::HexOf(*entry) : std::string();
  return page->Reply.c_str();
}

// 1 once every save has reached IndexedDB, 0 while one is on its way or the last one failed.
EMSCRIPTEN_KEEPALIVE int quorvanel_stored_all(TWebPage* page) {
  return page->Kept() && page->StoreIdle() ? 1 : 0;
}

// 1 when this tab keeps the progress, 0 while another tab does (or the store is not kept).
EMSCRIPTEN_KEEPALIVE int quorvanel_keeps(TWebPage* page) {
  return page->Keeps() ? 1 : 0;
}

}  // extern "C"

int main(int argc, char** argv) {
  // The game lives as long as the page: main returns to the browser's event loop at once.
  auto* page = new TWebPage(quorvanel::ParseOptions(argc, argv));
  page->Start();
  return 0;
}
