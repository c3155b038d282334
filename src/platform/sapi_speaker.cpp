// Speech on Windows: SAPI 5, which every Windows has, through its COM voice.
#ifdef _WIN32

#include <windows.h>
// windows.h first: sapi.h needs its types.
#include <sapi.h>
#include <sperror.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "core/system_text.h"
#include "platform/speaker.h"

namespace quorvanel {

namespace {

std::wstring Utf16OfUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// The voice's markup for a line: the text escaped, in a voice of the language where one is
// installed ("optional": the best match, never a failure), the language by its hexadecimal id.
std::wstring Markup(const std::string& text, TLanguage language) {
  std::wstring out = language == TLanguage::English ? L"<voice optional=\"Language=409\">"
                                                    : L"<voice optional=\"Language=411\">";
  for (const wchar_t c : Utf16OfUtf8(text)) {
    switch (c) {
      case L'&':
        out += L"&amp;";
        break;
      case L'<':
        out += L"&lt;";
        break;
      case L'>':
        out += L"&gt;";
        break;
      default:
        out += c;
    }
  }
  out += L"</voice>";
  return out;
}

// COM is loaded when speech is first wanted, as SDL_mixer is: a game without speech neither
// waits for it at its start nor needs it.
struct TComApi {
  decltype(&::CoInitializeEx) Initialize = nullptr;
  decltype(&::CoUninitialize) Uninitialize = nullptr;
  decltype(&::CoCreateInstance) CreateInstance = nullptr;
};

template <typename TFunction>
bool Resolve(HMODULE library, const char* name, TFunction& function) {
  function = reinterpret_cast<TFunction>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
  return function != nullptr;
}

std::string Reason(HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  const std::string text = SystemErrorText(static_cast<unsigned long>(result));
  return text.empty() ? std::string(code) : text + " (" + code + ")";
}

class TSapiSpeaker final : public TSpeaker {
 public:
  explicit TSapiSpeaker(std::ostream& log) : Log(log) {
    // Kept loaded to the end: the voice's own threads run in it.
    const HMODULE ole = ::LoadLibraryW(L"ole32.dll");
    if (ole == nullptr) {
      GiveUp("cannot load ole32.dll: " + SystemErrorText(::GetLastError()));
      return;
    }
    if (!Resolve(ole, "CoInitializeEx", Com.Initialize) ||
        !Resolve(ole, "CoUninitialize", Com.Uninitialize) ||
        !Resolve(ole, "CoCreateInstance", Com.CreateInstance)) {
      GiveUp("ole32.dll lacks COM: " + SystemErrorText(::GetLastError()));
      return;
    }
    const HRESULT started = Com.Initialize(nullptr, COINIT_APARTMENTTHREADED);
    // Already started on this thread (by SDL, in another mode) is as good.
    ComStarted = SUCCEEDED(started);
    HRESULT result = Com.CreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                        reinterpret_cast<void**>(&Voice));
    if (FAILED(result)) {
      Voice = nullptr;
      GiveUp("no speech service: " + Reason(result));
      return;
    }
    ISpObjectToken* token = nullptr;
    result = Voice->GetVoice(&token);
    if (FAILED(result) || token == nullptr) {
      GiveUp("no voice is installed: " + Reason(FAILED(result) ? result : SPERR_NOT_FOUND));
      return;
    }
    token->Release();
  }

  ~TSapiSpeaker() override {
    if (Voice != nullptr) {
      // What is still queued is dropped rather than said after the window went.
      Voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
      Voice->Release();
    }
    if (ComStarted) Com.Uninitialize();
  }
  TSapiSpeaker(const TSapiSpeaker&) = delete;
  TSapiSpeaker& operator=(const TSapiSpeaker&) = delete;

 protected:
  void Speak(const std::string& text, TLanguage language, bool cutIn) override {
    if (Voice == nullptr) return;
    DWORD flags = SPF_ASYNC | SPF_IS_XML;
    if (cutIn) flags |= SPF_PURGEBEFORESPEAK;
    const std::wstring markup = Markup(text, language);
    const HRESULT result = Voice->Speak(markup.c_str(), flags, nullptr);
    if (FAILED(result)) GiveUp("the voice cannot speak: " + Reason(result));
  }

  void Silence() override {
    if (Voice != nullptr) Voice->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
  }

 private:
  // Said once; the game goes on without speech.
  void GiveUp(const std::string& why) {
    Log << "speech is off: " << why << "\n" << std::flush;
    if (Voice != nullptr) Voice->Release();
    Voice = nullptr;
  }

  std::ostream& Log;
  TComApi Com;
  bool ComStarted = false;
  ISpVoice* Voice = nullptr;
};

}  // namespace

std::unique_ptr<TSpeaker> MakeSystemSpeaker(std::ostream& log) {
  return std::make_unique<TSapiSpeaker>(log);
}

}  // namespace quorvanel

#endif
