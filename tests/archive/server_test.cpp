// virlo-archive serve: a real server on a loopback port, asked over HTTP.
// The pages and the API; hostile text escaped on the pages and intact in
// the JSON; paths outside the archive, unknown lists and overlong queries
// refused; a build into the archive seen at the next request; many clients
// at once; a clean stop on SIGTERM.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive_support.h"
#include "archive/database.h"

namespace virlo {
namespace {

namespace fs = std::filesystem;
using testing::run_archive;

class archive_serving : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::write_archive_fixture(work_.path() / "lists");
    const testing::run_result built = run_archive({"build", "lists"}, work_.path());
    ASSERT_EQ(built.status, 0) << built.err;
    server_ = std::make_unique<testing::archive_server_process>("archive.db", work_.path());
  }

  httplib::Result get(const std::string& path) {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(30, 0);
    client.set_url_encode(false);  // the address as written, "+" and ".." too
    return client.Get(path.c_str());
  }

  // The id of the list at `path` in the archive.
  std::string list_id(const std::string& path) {
    database db((work_.path() / "archive.db").string(), database::access::read_only);
    statement id(db, "SELECT id FROM lists WHERE path = ?1");
    id.bind(1, std::string_view(path));
    return id.step() ? std::to_string(id.integer(0)) : "none";
  }

  testing::temp_dir work_;
  std::unique_ptr<testing::archive_server_process> server_;
};

TEST_F(archive_serving, page_of_the_lists) {
  const httplib::Result page = get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  const std::string& body = page->body;
  for (const char* shown :
       {"Filelist of bbs/files</a>", "Filelist of club/list</a>", "Filelist of loose/harbour</a>",
        "<td>NAME.cfg</td>", "<td>virlo.cfg</td>",
        "<td>suggested<details><summary>1 doubt</summary>", "3 lists, 29 files from lists.",
        "1991-08-10 &ndash; 1995-06-18",
        "<td class=\"path\">junk/wide.txt</td><td>the list is UTF-16; convert it, for example "
        "with `iconv -f UTF-16 -t CP437`</td>",
        "<form id=\"archive-search\" action=\"/search\" method=\"get\">"}) {
    EXPECT_NE(body.find(shown), std::string::npos) << shown;
  }
}

// The description with mark-up, quotes and bytes above 127: intact in the
// JSON, escaped on the pages.
TEST_F(archive_serving, hostile_text_is_escaped_on_pages_and_intact_in_json) {
  httplib::Result api = get("/api/search?q=tool1");
  ASSERT_TRUE(api);
  EXPECT_EQ(api->status, 200);
  EXPECT_EQ(api->get_header_value("Content-Type"), "application/json");
  rapidjson::Document found;
  found.Parse(api->body.c_str());
  ASSERT_FALSE(found.HasParseError()) << api->body;
  ASSERT_EQ(found["results"].Size(), 1u);
  const auto& hit = found["results"][0];
  EXPECT_STREQ(hit["description"].GetString(), testing::hostile_description);
  const std::string club = list_id("club/list.txt");
  EXPECT_EQ(std::string(hit["href"].GetString()), "/list/" + club + "#f6");
  EXPECT_FALSE(found["more"].GetBool());

  api = get("/api/search?q=s%C3%A4ge");
  found.Parse(api->body.c_str());
  EXPECT_STREQ(found["results"][0]["description"].GetString(),
               "Caf\xC3\xA9 menu for the s\xC3\xA4ge BBS");

  const std::string escaped =
      "Disk tool &lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; that does 'quoted' &amp; "
      "&quot;double&quot; things";
  const httplib::Result results = get("/search?q=tool1");
  EXPECT_EQ(results->status, 200);
  EXPECT_NE(results->body.find(escaped), std::string::npos);
  EXPECT_EQ(results->body.find("<script>alert"), std::string::npos);
  EXPECT_NE(results->body.find("href=\"/list/" + club + "#f6\""), std::string::npos);

  const httplib::Result list = get("/list/" + club);
  ASSERT_EQ(list->status, 200);
  EXPECT_NE(list->body.find(escaped), std::string::npos);
  EXPECT_EQ(list->body.find("<script>alert"), std::string::npos);
  EXPECT_NE(list->body.find("Caf\xC3\xA9 menu for the s\xC3\xA4ge BBS"), std::string::npos);
  // Each entry's row is anchored by its line; the search bar is on the page.
  EXPECT_NE(list->body.find("<tr id=\"f6\">"), std::string::npos);
  EXPECT_NE(list->body.find("<tr id=\"f12\">"), std::string::npos);
  EXPECT_NE(list->body.find("<div id=\"archive-bar\" role=\"search\">"), std::string::npos);

  // A query with mark-up comes back escaped in the search box.
  const httplib::Result echoed = get("/search?q=%3Cscript%3E%22x");
  EXPECT_EQ(echoed->status, 400);
  EXPECT_NE(echoed->body.find("value=\"&lt;script&gt;&quot;x\""), std::string::npos);
  EXPECT_EQ(echoed->body.find("<script>\""), std::string::npos);
}

TEST_F(archive_serving, nothing_outside_the_archive_and_no_unknown_list) {
  const std::string bbs = list_id("bbs/files.txt");
  EXPECT_EQ(get("/list/" + bbs)->status, 200);
  for (const std::string& path : std::vector<std::string>{
           "/list/../../etc/passwd", "/list/..%2F..%2Fetc%2Fpasswd", "/list/99999", "/list/0",
           "/list/-1", "/list/abc", "/list/" + bbs + "/x", "/list/1e3", "/etc/passwd",
           "/../archive.db", "/archive.db", "/list/" + list_id("junk/wide.txt")}) {
    const httplib::Result response = get(path);
    ASSERT_TRUE(response) << path;
    EXPECT_EQ(response->status, 404) << path;
    EXPECT_EQ(response->body.find("root:"), std::string::npos) << path;
  }
}

TEST_F(archive_serving, refuses_queries_too_long_or_malformed) {
  // 100 KB in the address: refused whole, before any search.
  const httplib::Result huge = get("/api/search?q=" + std::string(100 * 1024, 'a'));
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 414);

  const struct {
    std::string query;
    const char* error;
  } cases[] = {
      {std::string(1001, 'a'), "{\"error\":\"the query is too long: 1001 bytes, at most 1000\"}"},
      {"zip+OR", "{\"error\":\"OR stands between two words; nothing follows it\"}"},
      {"", "{\"error\":\"the query is empty: give a word to search for\"}"},
      {"%FF", "{\"error\":\"the query is not UTF-8 text, or holds control characters\"}"},
  };
  for (const auto& c : cases) {
    const httplib::Result response = get("/api/search?q=" + c.query);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 400) << c.query.substr(0, 20);
    EXPECT_EQ(response->body, c.error);
  }
}

// A build while the server runs shows at the next request.
TEST_F(archive_serving, sees_a_new_build_at_the_next_request) {
  EXPECT_EQ(get("/api/search?q=quake")->body,
            "{\"query\":\"quake\",\"page\":1,\"results\":[],\"more\":false}");
  std::string list = testing::read_file(work_.path() / "lists" / "club" / "list.txt");
  list.insert(list.find("------"), "QUAKE.ZIP    400000 06-22-96  Quake shareware\r\n");
  testing::write_file(work_.path() / "lists" / "club" / "list.txt", list);
  ASSERT_EQ(run_archive({"build", "lists"}, work_.path()).status, 0);
  rapidjson::Document found;
  found.Parse(get("/api/search?q=quake")->body.c_str());
  ASSERT_EQ(found["results"].Size(), 1u);
  EXPECT_STREQ(found["results"][0]["name"].GetString(), "QUAKE.ZIP");
}

// Clients that hang up before their answer (the connection reset) leave the
// server serving.
TEST_F(archive_serving, clients_gone_before_their_answer) {
  const std::string request = "GET /list/" + list_id("loose/harbour.lst") +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  for (int i = 0; i < 20; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server_->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    // Closed at once: the answer's first bytes get a reset, the next ones a
    // broken pipe; some with a reset of their own.
    if (i % 2 == 0) {
      const linger reset{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    ::close(fd);
  }
  const httplib::Result after = get("/");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 200);
}

TEST_F(archive_serving, many_clients_at_once_and_a_clean_stop) {
  std::atomic<int> good = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < 12; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server_->port());
      for (int i = 0; i < 10; ++i) {
        const httplib::Result response = client.Get(c % 2 == 0 ? "/api/search?q=archiver" : "/");
        if (response && response->status == 200) ++good;
      }
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(good, 120);
  EXPECT_EQ(server_->stop(), 0);
}

}  // namespace
}  // namespace virlo
