// virlo_listgen: writes a large, reproducible file list and its configuration
// for measuring VIRLO.
//
//   virlo_listgen --seed N --size-mb M --out DIR
//
// writes DIR/files.txt (CR LF line ends) and DIR/virlo.cfg. The same seed and
// size give the same bytes on every platform: the generator draws from
// std::mt19937_64, whose output sequence is fixed, and maps the numbers to
// ranges itself (the standard distributions differ between libraries).
//
// Layout of the list: a head (the server's introduction); 999 areas, each a
// header line of "=", the line " Area n : name", another line of "=", two
// intro lines and a blank line, then the file entries (file name in columns
// 1-12, size, date and new-file mark in the middle, description from column
// 32, continuation lines indented by 31 blanks) with a blank or heading line
// now and then; last the trailer, which begins with a row of "-".
//
// Limits kept so that the conversion succeeds: no line is longer than 100
// bytes; a gathered description has at most about 600 characters and at most
// two ":" and one "&", so its escaped form stays below the description
// buffer (512 bytes, 1024 once a description passed 256 characters).

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int area_count = 999;
constexpr int description_column = 32;
constexpr int files_line = 7;
constexpr std::size_t name_length = 40;  // NAMELEN
constexpr std::size_t usual_width = 79;  // most lines end by this column
constexpr std::size_t wide_width = 100;  // some lines run up to this one
constexpr std::size_t longest_description = 580;

// Draws reproducible numbers. Ranges are mapped by hand so that the output
// depends on nothing but the engine's fixed sequence.
class random_source {
 public:
  explicit random_source(std::uint64_t seed) : engine_(seed) {}

  // A number in [0, n), n > 0; rejection keeps it exactly uniform.
  std::uint64_t below(std::uint64_t n) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    for (;;) {
      std::uint64_t value = engine_();
      if (value < limit) return value % n;
    }
  }
  // A number in [low, high].
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(high - low + 1)));
  }
  // True in `per_mille` of 1000 cases.
  bool chance(unsigned per_mille) { return below(1000) < per_mille; }

  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  std::mt19937_64 engine_;
};

const char* const group_names[] = {
    "Mail and Nodelists",
    "Offline Mail Readers",
    "Archivers and Packers",
    "OS/2 Utilities",
    "OS/2 Games",
    "OS/2 Drivers",
    "OS/2 Development",
    "DOS Utilities",
    "DOS Games",
    "Windows Programs",
    "Windows Games",
    "Communications",
    "BBS Software",
    "Fidonet Technology",
    "Internet Tools",
    "Graphics and Images",
    "Sound and Music",
    "Programming Tools",
    "Pascal Sources",
    "C and C++ Sources",
    "Assembler Sources",
    "REXX Scripts",
    "Text and Documents",
    "Magazines",
    "Education",
    "Science and Math",
    "Ham Radio",
    "Business",
    "Databases",
    "Editors",
    "Printer Utilities",
    "Virus Scanners",
    "Hardware Tests",
    "Fonts",
    "Screen Savers",
    "Home and Hobby",
    "Religion",
    "Humour",
    "Sysop Uploads",
    "Archive CD-ROMs",
};
constexpr int group_count = sizeof group_names / sizeof group_names[0];

const char* const topics[] = {
    "Utilities", "Games",     "Drivers", "Sources",    "Tools",       "Texts",     "Archives",
    "Programs",  "Patches",   "Updates", "Demos",      "Libraries",   "Images",    "Sounds",
    "Packers",   "Editors",   "Viewers", "Scripts",    "Nodelists",   "Magazines", "Fonts",
    "Modems",    "Terminals", "Doors",   "Mailers",    "Tossers",     "Readers",   "Compilers",
    "Debuggers", "Tutorials", "Puzzles", "Adventures", "Simulations", "Screens",   "Printers",
};
const char* const qualifiers[] = {
    "OS/2",
    "DOS",
    "Windows",
    "Amiga",
    "Atari",
    "Linux",
    "PM",
    "Text Mode",
    "New",
    "Classic",
    "Shareware",
    "Freeware",
    "Public Domain",
    "Commercial Demo",
    "German",
    "English",
    "French",
    "Dutch",
    "32-bit",
    "16-bit",
    "Network",
    "Fidonet",
    "Internet",
    "Multimedia",
    "Sysop",
    "Beta",
    "Old",
    "Misc.",
    "Various",
    "Selected",
};

const char* const words[] = {
    "the",       "a",         "for",         "with",     "and",         "of",       "to",
    "in",        "on",        "from",        "by",       "or",          "new",      "version",
    "program",   "utility",   "tool",        "file",     "files",       "list",     "viewer",
    "editor",    "reader",    "game",        "driver",   "support",     "fast",     "small",
    "complete",  "full",      "screen",      "mode",     "text",        "graphics", "sound",
    "mouse",     "keyboard",  "printer",     "modem",    "serial",      "port",     "disk",
    "drive",     "memory",    "manager",     "shell",    "menu",        "command",  "line",
    "archive",   "packer",    "source",      "code",     "library",     "compiler", "debugger",
    "release",   "update",    "patch",       "fix",      "bugs",        "fixed",    "includes",
    "needs",     "requires",  "runs",        "under",    "shareware",   "freeware", "registered",
    "users",     "sysops",    "mailbox",     "nodelist", "echomail",    "netmail",  "packets",
    "colour",    "window",    "windows",     "dialog",   "options",     "settings", "config",
    "install",   "setup",     "docs",        "manual",   "examples",    "demo",     "levels",
    "players",   "network",   "internet",    "upload",   "download",    "protocol", "zmodem",
    "terminal",  "emulation", "fonts",       "images",   "pictures",    "music",    "player",
    "converter", "format",    "database",    "records",  "search",      "sorting",  "index",
    "backup",    "restore",   "compression", "speed",    "quick",       "simple",   "powerful",
    "easy",      "German",    "English",     "language", "translation", "author",   "copyright",
};
const char* const brand_words[] = {
    "PMView",  "4OS2",  "ZipCtrl", "BinkleyTerm", "Squish",    "GoldED",   "FastEcho", "Maximus",
    "InfoZip", "PKZIP", "ARJ",     "LHA",         "RAR",       "Doom",     "Tetris",   "EMX",
    "GCC",     "REXX",  "VisPro",  "Galleria",    "Embellish", "DeScribe", "FaxWorks", "Relish",
};
const char* const platforms[] = {"OS/2 Warp", "OS/2 2.x", "DOS 3.3", "Windows 3.1",
                                 "PM",        "VIO",      "DOS/Win", "OS/2 and DOS"};
const char* const extensions[] = {"ZIP", "ZIP", "ZIP", "ZIP", "EXE", "LZH", "ARJ",
                                  "RAR", "ARC", "TXT", "ZOO", "LHA", "DOC", "GIF"};
const char* const syllables[] = {"PM",   "OS2", "NET", "ZIP",  "VIEW", "DOC", "GAME", "UTIL",
                                 "MAIL", "ED",  "FAX", "TERM", "BBS",  "SRC", "LIB",  "DRV",
                                 "SND",  "GFX", "FNT", "RX",   "WIN",  "DOS", "TOOL", "CD"};
const char* const headings[] = {
    " --- Updates ---",
    " --- Older versions ---",
    " --- Unpackers only ---",
    "  New uploads:",
    " *** Please read the file RULES.TXT first ***",
    "Programs for OS/2",
    " [ files below are on CD-ROM, ask the sysop ]",
    " --- Sources & examples ---",
    "   Sorted by date",
};

// Collects the output in memory and writes it in large blocks.
class writer {
 public:
  explicit writer(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr) fail();
    buffer_.reserve(block + 512);
  }
  ~writer() {
    if (file_ != nullptr) std::fclose(file_);
  }
  void line(std::string_view text) {
    buffer_.append(text);
    buffer_.append("\r\n");
    written_ += text.size() + 2;
    if (buffer_.size() >= block) flush();
  }
  void close() {
    flush();
    if (std::fclose(file_) != 0) {
      file_ = nullptr;
      fail();
    }
    file_ = nullptr;
  }
  std::uint64_t written() const { return written_; }

 private:
  static constexpr std::size_t block = 1 << 20;
  void flush() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      fail();
    }
    buffer_.clear();
  }
  [[noreturn]] void fail() const {
    std::fprintf(stderr, "virlo_listgen: cannot write %s: %s\n", path_.c_str(),
                 std::strerror(errno));
    std::exit(1);
  }
  std::string path_;
  std::FILE* file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

struct area_plan {
  std::string name;
  int group = -1;  // -1: not named in the GROUPS section
  std::uint64_t budget = 0;
};

class list_generator {
 public:
  list_generator(std::uint64_t seed, std::uint64_t size_bytes)
      : random_(seed), target_(size_bytes) {}

  void plan_areas();
  void write_list(const std::string& path);
  void write_configuration(const std::string& path);

 private:
  std::string area_name();
  std::string file_name();
  std::string sentence(std::size_t length);
  std::string description();
  std::string intro_line();
  void write_head(writer& out);
  void write_area(writer& out, int number, const area_plan& area);
  void write_entry(writer& out);
  void write_trailer(writer& out);

  random_source random_;
  std::uint64_t target_;
  std::vector<area_plan> areas_;
  std::uint64_t file_count_ = 0;
};

std::string list_generator::area_name() {
  // One draw per statement: the order in which the operands of an
  // expression are evaluated is not fixed, the output must be.
  std::string name;
  switch (random_.below(4)) {
    case 0:
      name = random_.pick(qualifiers);
      name += ' ';
      name += random_.pick(topics);
      break;
    case 1:
      name = random_.pick(topics);
      name += " for ";
      name += random_.pick(platforms);
      break;
    case 2:
      name = random_.pick(brand_words);
      name += ' ';
      name += random_.pick(topics);
      break;
    default:
      name = random_.pick(qualifiers);
      name += ' ';
      name += random_.pick(topics);
      name += " - ";
      name += random_.pick(topics);
      break;
  }
  return name;
}

// Cuts a name to NAMELEN characters, as the scan would take it.
std::string fit_name(std::string name) {
  if (name.size() > name_length) name.resize(name_length);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

void list_generator::plan_areas() {
  std::set<std::string> taken;
  std::uint64_t weight_sum = 0;
  std::vector<std::uint64_t> weights;
  for (int i = 0; i < area_count; ++i) {
    area_plan area;
    std::string name = fit_name(area_name());
    // Same names get a volume number, as sysops do it.
    for (int volume = 2; taken.count(name) != 0; ++volume) {
      name = fit_name(area_name() + " Vol. " + std::to_string(volume));
    }
    taken.insert(name);
    area.name = name;
    area.group = random_.chance(70) ? -1 : static_cast<int>(random_.below(group_count));
    // Most areas are of a middling size, a few are huge and some tiny.
    std::uint64_t weight = static_cast<std::uint64_t>(random_.between(4, 40));
    if (random_.chance(40)) weight *= static_cast<std::uint64_t>(random_.between(4, 12));
    if (random_.chance(100)) weight = 1;
    weights.push_back(weight);
    weight_sum += weight;
    areas_.push_back(area);
  }
  // Head and trailer take about 2 KB; the rest is shared by weight.
  std::uint64_t body = target_ > 4096 ? target_ - 2048 : 2048;
  for (int i = 0; i < area_count; ++i) areas_[i].budget = body * weights[i] / weight_sum;
}

std::string list_generator::file_name() {
  std::string base;
  if (random_.chance(5)) base.push_back('.');  // a dot file now and then
  base += random_.pick(syllables);
  if (random_.chance(500)) base += random_.pick(syllables);
  while (base.size() < 8 && random_.chance(700)) base += static_cast<char>('0' + random_.below(10));
  if (base.size() > 8) base.resize(8);
  std::string name = base;
  if (!random_.chance(20)) {
    name += '.';
    name += random_.pick(extensions);
  }
  if (name.size() < 12) name.append(12 - name.size(), ' ');
  return name;
}

// Words up to about `length` characters, in sentences.
std::string list_generator::sentence(std::size_t length) {
  std::string text;
  bool sentence_start = true;
  int colons = 0;
  bool ampersand = false;
  while (text.size() < length) {
    if (!text.empty()) text += ' ';
    std::string word;
    unsigned kind = static_cast<unsigned>(random_.below(1000));
    if (kind < 60) {
      word = random_.pick(brand_words);
      word += ' ';
      word += std::to_string(random_.between(1, 9));
      word += '.';
      word += std::to_string(random_.between(0, 99));
    } else if (kind < 90) {
      word = random_.pick(platforms);
    } else if (kind < 110) {
      word = '(';
      word += random_.pick(words);
      word += ' ';
      word += random_.pick(words);
      word += ')';
    } else if (kind < 118) {
      word = '[';
      word += random_.pick(words);
      word += ']';
    } else if (kind < 130 && colons < 2) {
      word = random_.pick(words);
      word += ':';
      ++colons;
    } else if (kind < 138 && !ampersand) {
      word.assign(1, '&');
      ampersand = true;
    } else if (kind < 150) {
      word = std::to_string(random_.between(2, 999)) + "K";
    } else {
      word = random_.pick(words);
    }
    if (sentence_start && word[0] >= 'a' && word[0] <= 'z')
      word[0] = static_cast<char>(word[0] - 'a' + 'A');
    sentence_start = false;
    text += word;
    unsigned mark = static_cast<unsigned>(random_.below(100));
    if (mark < 8) {
      text += '.';
      sentence_start = true;
    } else if (mark < 14) {
      text += ',';
    }
  }
  if (text.back() != '.' && random_.chance(400)) text += '.';
  return text;
}

std::string list_generator::description() {
  unsigned kind = static_cast<unsigned>(random_.below(1000));
  std::size_t length;
  if (kind < 550) {
    length = static_cast<std::size_t>(random_.between(12, 45));
  } else if (kind < 800) {
    length = static_cast<std::size_t>(random_.between(46, 140));
  } else if (kind < 920) {
    length = static_cast<std::size_t>(random_.between(141, 256));
  } else if (kind < 980) {
    length = static_cast<std::size_t>(random_.between(257, 450));
  } else {
    length = static_cast<std::size_t>(random_.between(451, longest_description));
  }
  std::string text = sentence(length);
  if (random_.chance(8)) text.insert(0, "...");  // a leading "." now and then
  return text;
}

void list_generator::write_head(writer& out) {
  out.line("                    The Lighthouse Archive BBS  -  All Files List");
  out.line("                    =============================================");
  out.line("");
  out.line("   Node 1: +1 555 0100 (V.34, 33600 bps)        Node 2: +1 555 0101 (ISDN)");
  out.line("   Fidonet 1:234/567, OS2net 81:410/12, Internet: sysop@lighthouse.example");
  out.line("   Sysop: the keeper of the light              Open 24 hours, 7 days a week");
  out.line("");
  out.line(" This list holds every file on line. Files marked with * are new since the");
  out.line(" last list. Download ratio 1:10 for new users, none for registered ones.");
  out.line(" Files on CD-ROM come back within one day; ask the sysop by netmail.");
  out.line("");
  out.line(" Magic names: FILES gives this list, NEWFILES the new files & uploads.");
  out.line(" ************************************************************************");
  out.line("");
}

void list_generator::write_entry(writer& out) {
  ++file_count_;
  std::string line = file_name();
  char middle[40];
  const auto size = static_cast<unsigned long>(
      random_.chance(300) ? random_.between(100, 99999) : random_.between(1000, 9999999));
  const auto month = static_cast<int>(random_.between(1, 12));
  const auto day = static_cast<int>(random_.between(1, 28));
  const auto year = static_cast<int>(random_.between(88, 99));
  const char mark = random_.chance(60) ? '*' : ' ';
  std::snprintf(middle, sizeof middle, " %7lu %02d-%02d-%02d%c ", size, month, day, year, mark);
  line += middle;            // the description starts in column 32
  if (random_.chance(15)) {  // no description at all
    out.line(line);
    return;
  }
  std::size_t width = random_.chance(50) ? wide_width : usual_width;
  std::size_t room = width - (description_column - 1);
  std::string text = description();
  std::string_view rest = text;
  const std::string indent(description_column - 1, ' ');
  bool first = true;
  while (!rest.empty()) {
    std::size_t take = rest.size();
    if (take > room) {
      take = rest.rfind(' ', room);
      if (take == std::string_view::npos || take == 0) take = room;
    }
    if (!first) line = indent;
    line.append(rest.substr(0, take));
    out.line(line);
    rest.remove_prefix(take);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    first = false;
  }
}

std::string list_generator::intro_line() {
  std::string line(1, ' ');
  line += sentence(static_cast<std::size_t>(random_.between(20, 70)));
  return line;
}

void list_generator::write_area(writer& out, int number, const area_plan& area) {
  const std::uint64_t start = out.written();
  const std::string rule(60, '=');
  out.line(rule);
  std::string name_line = " Area ";
  name_line += std::to_string(number);
  name_line += " : ";
  name_line += area.name;
  out.line(name_line);
  out.line(rule);
  out.line(intro_line());
  out.line(random_.chance(500) ? std::string() : intro_line());
  out.line("");
  static_assert(files_line == 7, "the area header above has six lines");
  do {
    unsigned kind = static_cast<unsigned>(random_.below(1000));
    if (kind < 12) {
      out.line("");
    } else if (kind < 20) {
      out.line(random_.pick(headings));
    } else {
      write_entry(out);
    }
  } while (out.written() - start < area.budget);
}

void list_generator::write_trailer(writer& out) {
  out.line(std::string(60, '-'));
  out.line(" Total: " + std::to_string(file_count_) + " files in " + std::to_string(area_count) +
           " areas, " + std::to_string(target_ >> 20) + " MB");
  out.line(" Thanks for calling The Lighthouse Archive BBS!");
}

void list_generator::write_list(const std::string& path) {
  writer out(path);
  write_head(out);
  for (int i = 0; i < area_count; ++i) write_area(out, i + 1, areas_[i]);
  write_trailer(out);
  out.close();
}

void list_generator::write_configuration(const std::string& path) {
  writer out(path);
  out.line("; VIRLO configuration for the benchmark file list (written by virlo_listgen)");
  out.line("HEADER = ====");
  out.line("NAMELINE = 2");
  out.line("NAMETAG =  :");
  out.line("NAMELEN = " + std::to_string(name_length));
  out.line("TRAILER = ------");
  out.line("FILESLINE = " + std::to_string(files_line));
  out.line("DESCRIPTIONCOLUMN = " + std::to_string(description_column));
  out.line("");
  out.line("GROUPS");
  // Groups in a shuffled order, each with its areas in the order of the list.
  int order[group_count];
  for (int i = 0; i < group_count; ++i) order[i] = i;
  for (int i = group_count - 1; i > 0; --i)
    std::swap(order[i], order[random_.below(static_cast<std::uint64_t>(i) + 1)]);
  int links = 0;
  for (int g : order) {
    out.line(group_names[g]);
    for (const area_plan& area : areas_) {
      if (area.group == g) {
        out.line(area.name);
        ++links;
      }
    }
    out.line("");
  }
  // A few areas that the list no longer has.
  out.line("Retired Areas");
  for (int i = 0; i < 8 && links < 1000; ++i, ++links)
    out.line("Old Area " + std::to_string(i + 1));
  out.close();
}

[[noreturn]] void usage() {
  std::fprintf(stderr, "usage: virlo_listgen --seed N --size-mb M --out DIR\n");
  std::exit(2);
}

std::uint64_t number_argument(const char* text) {
  char* end = nullptr;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0') usage();
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  std::uint64_t size_mb = 100;
  std::string out_dir;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i + 1 >= argc) usage();
    if (arg == "--seed") {
      seed = number_argument(argv[++i]);
    } else if (arg == "--size-mb") {
      size_mb = number_argument(argv[++i]);
    } else if (arg == "--out") {
      out_dir = argv[++i];
    } else {
      usage();
    }
  }
  if (out_dir.empty() || size_mb == 0 || size_mb > 2000) usage();  // offsets are 32-bit
  list_generator generator(seed, size_mb << 20);
  generator.plan_areas();
  generator.write_list(out_dir + "/files.txt");
  generator.write_configuration(out_dir + "/virlo.cfg");
  return 0;
}
