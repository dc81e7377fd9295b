// The search page in a real browser: headless Chromium, driven over its
// DevTools protocol (messages of JSON on a pipe), types a query into the
// search box of the archive's server, sees the results appear, clicks one,
// and lands on the list's page with the file's row at the top. The
// screenshot of the results becomes docs/archive-search.png with
// VIRLO_UPDATE_SCREENSHOT=1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "archive/archive_support.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

// How long the browser has for any one answer, and a page to show a change.
constexpr auto answer_time = std::chrono::seconds(30);
constexpr auto change_time = std::chrono::seconds(15);

// Each character brings six bits, and a byte leaves as soon as eight are waiting. For "TWFu" the
// first two characters are worth 19 and 22, so bits is 19 * 64 + 22 = 1238 with 12 bits waiting;
// shifted right by 4 that gives 77, the letter M, and 4 bits stay for the next byte.
std::string base64_decoded(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string bytes;
  // Bits already used are never cleared: they move up and fall off the unsigned value, and the
  // mask with 0xFF keeps them out of later bytes.
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    const int v = value(c);
    // Padding and line breaks are passed over. The 2 or 4 bits left over before padding never
    // reach eight, so they add no byte.
    if (v < 0) continue;
    bits = bits << 6 | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return bytes;
}

// Headless Chromium with its DevTools protocol on a pipe: it reads commands
// from its descriptor 3 and writes answers and events on 4, each message
// ended by a NUL byte.
class devtools_browser {
 public:
  explicit devtools_browser(const std::string& chromium) {
    int to_browser[2];
    int from_browser[2];
    if (::pipe(to_browser) != 0 || ::pipe(from_browser) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::dup2(to_browser[0], 3);
      ::dup2(from_browser[1], 4);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      // The child also has copies of both pipes' ends and of whatever else the test had open. If
      // the browser kept a copy of the end that commands are written to, closing write_ in the
      // parent would not end its input.
      for (int fd = 5; fd < 1024; ++fd) ::close(fd);
      const std::string profile_flag = "--user-data-dir=" + profile_.path().string();
      ::execl(chromium.c_str(), chromium.c_str(), "--headless", "--no-sandbox", "--disable-gpu",
              "--no-first-run", "--disable-background-networking", "--disable-component-update",
              "--disable-sync", "--hide-scrollbars", "--remote-debugging-pipe",
              profile_flag.c_str(), "about:blank", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(to_browser[0]);
    ::close(from_browser[1]);
    // The parent has closed the browser's ends, so a read gives end of file once no other process
    // holds them, and next_message can tell that the browser has gone.
    write_ = to_browser[1];
    read_ = from_browser[0];
  }

  // Members are destroyed after this body, so the browser is killed and waited for before
  // profile_, the folder it writes to, goes.
  ~devtools_browser() {
    ::close(write_);
    ::close(read_);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

  // Sends `method` with `params` (JSON) and gives the result of its answer.
  rapidjson::Document call(const std::string& method, const std::string& params = "{}") {
    const int id = ++last_id_;
    std::string message =
        "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\",\"params\":" + params;
    // Before use_session a command goes to the browser itself, as the Target commands must; after
    // it, each one goes to the attached page.
    if (!session_.empty()) message += ",\"sessionId\":\"" + session_ + "\"";
    message += "}";
    // The NUL that ends the message is added as a character, because appending an empty string
    // literal would add nothing. It counts in message.size(), so the write below sends it.
    message += '\0';
    if (::write(write_, message.data(), message.size()) != static_cast<ssize_t>(message.size())) {
      throw std::runtime_error("cannot write to the browser");
    }
    // One deadline covers the whole call, so a stream of events cannot prolong the wait for the
    // answer.
    const auto deadline = clock_type::now() + answer_time;
    for (;;) {
      rapidjson::Document answer;
      answer.Parse(next_message(deadline).c_str());
      // Events carry no id and are dropped here, so a caller learns of a change in the page by
      // asking for it, as wait_for does.
      if (answer.HasMember("id") && answer["id"].GetInt() == id) {
        if (answer.HasMember("error")) {
          throw std::runtime_error(method + ": " + answer["error"]["message"].GetString());
        }
        // The values of answer live in its own allocator and go with it at the end of this round,
        // so the result is copied into a document that owns its memory.
        rapidjson::Document result;
        result.CopyFrom(answer["result"], result.GetAllocator());
        return result;
      }
    }
  }

  void use_session(const std::string& session) { session_ = session; }

  // The value of `expression` evaluated in the page, as JSON text.
  std::string evaluate(const std::string& expression) {
    // The expressions hold quotes, and call puts its params into the message as they are, so the
    // writer does the escaping.
    rapidjson::StringBuffer params;
    rapidjson::Writer<rapidjson::StringBuffer> json(params);
    json.StartObject();
    json.Key("expression");
    json.String(expression.c_str());
    json.Key("returnByValue");
    json.Bool(true);
    json.EndObject();
    const rapidjson::Document result = call("Runtime.evaluate", params.GetString());
    // An expression without a value, such as a call of focus(), has no such member in its answer.
    if (!result["result"].HasMember("value")) return "undefined";
    rapidjson::StringBuffer value;
    rapidjson::Writer<rapidjson::StringBuffer> out(value);
    // The value is written as JSON, so a string keeps its quotes: a path of / comes back as three
    // characters, which is why the test compares with "\"/\"".
    result["result"]["value"].Accept(out);
    return value.GetString();
  }

  // Waits until `expression` is true in the page; false when it never is.
  bool wait_for(const std::string& expression) {
    const auto deadline = clock_type::now() + change_time;
    while (clock_type::now() < deadline) {
      try {
        // Only the boolean counts: a number or a non-empty string, though true to JavaScript,
        // keeps the loop waiting, hence the !! in the expression that looks for the input.
        if (evaluate(expression) == "true") return true;
      } catch (const std::runtime_error&) {
        // Between two pages there is no context to evaluate in.
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string next_message(clock_type::time_point deadline) {
    for (;;) {
      // A read may bring part of a message or several at once. What follows the first NUL stays in
      // pending_ for the next call, and a message already there is given without touching the
      // pipe.
      const std::size_t end = pending_.find('\0');
      if (end != std::string::npos) {
        std::string message = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return message;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now())
              .count();
      pollfd ready{read_, POLLIN, 0};
      // The time left is tested before poll is called, because poll takes a negative timeout as no
      // limit at all.
      if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) {
        throw std::runtime_error("the browser does not answer");
      }
      char buffer[65536];
      const ssize_t got = ::read(read_, buffer, sizeof buffer);
      if (got <= 0) throw std::runtime_error("the browser has gone");
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  testing::temp_dir profile_;
  pid_t pid_ = -1;
  int write_ = -1;
  int read_ = -1;
  int last_id_ = 0;
  std::string session_;
  std::string pending_;
};

TEST(archive_browser, typed_query_shows_results_and_a_click_lands_on_the_line) {
  const std::string chromium = testing::find_program("chromium");
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";
  testing::temp_dir work;
  testing::write_archive_fixture(work.path() / "lists");
  // The server is started on archive.db, so the build must have made it first.
  ASSERT_EQ(testing::run_archive({"build", "lists"}, work.path()).status, 0);
  testing::archive_server_process server("archive.db", work.path());
  const std::string site = "http://127.0.0.1:" + std::to_string(server.port());

  devtools_browser browser(chromium);
  const rapidjson::Document target =
      browser.call("Target.createTarget", "{\"url\":\"about:blank\"}");
  // With flatten, messages for the page travel on the same pipe and are told apart by the
  // sessionId that call adds.
  const rapidjson::Document attached = browser.call(
      "Target.attachToTarget",
      std::string("{\"targetId\":\"") + target["targetId"].GetString() + "\",\"flatten\":true}");
  browser.use_session(attached["sessionId"].GetString());
  // A fixed size and a scale of 1 keep the screenshot's dimensions the same on any screen.
  browser.call("Emulation.setDeviceMetricsOverride",
               "{\"width\":1000,\"height\":900,\"deviceScaleFactor\":1,\"mobile\":false}");
  browser.call("Page.navigate", "{\"url\":\"" + site + "/\"}");
  // The blank page is complete too, so readyState alone could be true before the navigation; the
  // search input exists only on the new page.
  ASSERT_TRUE(browser.wait_for(
      "document.readyState === 'complete' && !!document.querySelector('#archive-search input')"));

  // Typed into the box: the results come as one types.
  browser.evaluate("document.querySelector('#archive-search input').focus()");
  // The text goes to whatever element has the focus, so the focus() before it is needed.
  browser.call("Input.insertText", "{\"text\":\"archiver\"}");
  ASSERT_TRUE(browser.wait_for("document.querySelectorAll('#results li').length > 0"));
  const std::string names = browser.evaluate(
      "[].map.call(document.querySelectorAll('#results li a'), function (a) { return "
      "a.textContent; }).join(' ')");
  EXPECT_NE(names.find("PKZ204G.EXE"), std::string::npos) << names;
  EXPECT_NE(names.find("ARJ241A.EXE"), std::string::npos) << names;
  // The results came into the same page: no form was sent and no other path was opened.
  EXPECT_EQ(browser.evaluate("location.pathname"), "\"/\"");

  const fs::path shot = fs::path(VIRLO_ARCHIVE_BINARY).parent_path() / "archive-search.png";
  const rapidjson::Document picture =
      browser.call("Page.captureScreenshot", "{\"format\":\"png\"}");
  const std::string png = base64_decoded(picture["data"].GetString());
  // These eight bytes are the signature of every PNG file, so a wrongly decoded picture fails here
  // before it is written.
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
  testing::write_file(shot, png);
  if (std::getenv("VIRLO_UPDATE_SCREENSHOT") != nullptr) {
    fs::copy_file(shot, fs::path(VIRLO_SOURCE_DIR) / "docs" / "archive-search.png",
                  fs::copy_options::overwrite_existing);
  }

  // A click on the first PKZ204G.EXE, where a mouse would click it.
  const std::string place = browser.evaluate(
      "(function () { var a = [].filter.call(document.querySelectorAll('#results li a'),"
      " function (a) { return a.textContent === 'PKZ204G.EXE'; })[0];"
      " a.scrollIntoView(); var r = a.getBoundingClientRect();"
      " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; })()");
  // The place is JSON such as [120,250]: the comma is at 4, so x is the 3 characters from 1, and y
  // the 9 - 4 - 2 = 3 characters from 5. Both are measured from the window's corner after
  // scrollIntoView, as the mouse events expect.
  const std::size_t comma = place.find(',');
  const std::string x = place.substr(1, comma - 1);
  const std::string y = place.substr(comma + 1, place.size() - comma - 2);
  for (const char* type : {"mousePressed", "mouseReleased"}) {
    browser.call("Input.dispatchMouseEvent", std::string("{\"type\":\"") + type + "\",\"x\":" + x +
                                                 ",\"y\":" + y +
                                                 ",\"button\":\"left\",\"clickCount\":1}");
  }
  ASSERT_TRUE(browser.wait_for(
      "location.pathname.indexOf('/list/') === 0 && document.readyState === 'complete'"));
  EXPECT_EQ(browser.evaluate("location.hash"), "\"#f38\"");
  // The row of the file is the target, and stands in view at the top.
  EXPECT_EQ(browser.evaluate("document.querySelector(':target').id"), "\"f38\"");
  EXPECT_NE(browser.evaluate("document.querySelector(':target').textContent").find("PKZ204G.EXE"),
            std::string::npos);
  EXPECT_EQ(
      browser.evaluate(
          "(function () { var top = document.querySelector(':target').getBoundingClientRect().top;"
          " return top >= 0 && top < 50; })()"),
      "true");
  // A row near the top of a short page would pass the check above without any scrolling; this
  // shows that the page did move to it.
  EXPECT_EQ(browser.evaluate("window.scrollY > 0"), "true");
}

}  // namespace
}  // namespace virlo
