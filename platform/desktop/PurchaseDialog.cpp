/*
 * Asks one purchase question at a time in a separate helper process and reports the answer to the
 * application. answerPending() is called again and again: it polls a running helper without
 * blocking, or starts one for the first product in the queue. Started with kOption, the helper
 * shows the message box in runHelper() and hands the answer back as its exit code. StoreDialog
 * carries the running helper between calls, with helper 0 meaning none.
 */
#include "platform/desktop/PurchaseDialog.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <signal.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Log.h"

extern char** environ;

namespace platform {

namespace {

struct DialogTexts {
  std::string title;
  std::string message;
  std::string buy;
  std::string cancel;
};

DialogTexts textsFor(const std::string& productId) {
  if (eng::Application::shared().getCurrentLanguage() == eng::kLanguageJapanese) {
    return {"ストア", "ポイントパック「" + productId + "」を購入しますか？", "購入する", "キャンセル"};
  }
  return {"Store", "Buy the point pack \"" + productId + "\"?", "Buy", "Cancel"};
}

constexpr int kBuy = 1;
constexpr int kCancel = 0;
constexpr const char* kOption = "--store-dialog";

// The helper in a process group of its own, so that it and the child SDL forks can be
// ended together; 0 when it could not be started.
pid_t startHelper(const std::string& program, std::vector<std::string> args) {
  // The pointers lead into the strings of args, which is taken by value so that they are writable
  // and live until posix_spawn() returns.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child's own pid its group id, so answerPending() can end the whole group
  // through the negated pid.
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = 0;
  const int error = posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    eng::log("desktop: the store dialog could not be started (%s)", std::strerror(error));
    return 0;
  }
  return child;
}

void deliver(bool bought, const std::string& productId) {
  eng::Application::shared().deliverPurchaseResult(bought, productId);
}

}  // namespace

void PurchaseDialog::answerPending(Queue& queue, StoreDialog& dialog, double now, const std::string& program) {
  if (dialog.helper != 0) {
    int status = 0;
    const pid_t done = waitpid(dialog.helper, &status, WNOHANG);
    if (done == 0 && now - dialog.startedAt < kAnswerSeconds) return;
    if (done == 0) {
      eng::log("desktop: the store dialog gave no answer; purchase cancelled");
      kill(-dialog.helper, SIGKILL);
      // Collects the killed helper so that no zombie stays. done is still 0, so the answer below
      // becomes -1 and counts as cancelled without a second log line.
      waitpid(dialog.helper, &status, 0);
      status = 0;
    }
    const int answer = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done != 0 && answer != kBought && answer != kCancelled)
      eng::log("desktop: cannot show the store dialog; purchase cancelled");
    // Copied first, because clearing dialog wipes the product name.
    const std::string productId = dialog.productId;
    dialog = {};
    deliver(answer == kBought, productId);
    return;
  }
  if (queue.empty()) return;
  const std::string productId = queue.front();
  queue.pop_front();
  const DialogTexts texts = textsFor(productId);
  const pid_t helper = startHelper(program, {"hogmire", kOption, texts.title, texts.message, texts.buy, texts.cancel});
  if (helper == 0) {
    deliver(false, productId);
    return;
  }
  dialog = {helper, productId, now};
}

int PurchaseDialog::runHelper(int argc, char** argv) {
  // Six words: program, option, title, message, buy and cancel, in the order answerPending()
  // passes them.
  if (argc != 6 || std::strcmp(argv[1], kOption) != 0) {
    std::fprintf(stderr, "usage: hogmire %s TITLE MESSAGE BUY CANCEL\n", kOption);
    return kNotShown;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "desktop: no display for the store dialog (%s)\n", SDL_GetError());
    return kNotShown;
  }
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, argv[5]},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kBuy, argv[4]},
  };
  const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, nullptr, argv[2], argv[3],
                                SDL_arraysize(buttons), buttons, nullptr};
  int pressed = kCancel;
  const int shown = SDL_ShowMessageBox(&data, &pressed);
  if (shown != 0) std::fprintf(stderr, "desktop: cannot show the store dialog (%s)\n", SDL_GetError());
  SDL_Quit();
  if (shown != 0) return kNotShown;
  // Whatever is not kBuy counts as cancelled, such as a box closed without pressing a button.
  return pressed == kBuy ? kBought : kCancelled;
}

}  // namespace platform
