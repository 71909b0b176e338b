/*
 * Tests loading, saving, concatenating and listing model files through whole sessions. HandFile
 * writes the file format byte by byte: a 60-byte header with the block count, timing and plot
 * entries, then records, then 0xAA filler up to whole 128-byte records. Loads are checked on such
 * files, and damaged files are made by patching their bytes. Saves are compared with the store
 * image, and refusals with the exact message and the model left behind.
 */
#include <string>
#include <vector>

#include "korvel/model/sorting.h"
#include "tests/session/session.h"
#include "tests/support/model_records.h"
#include "tests/support/values.h"

namespace korvel::testing {
namespace {

constexpr std::string_view kLoadName = "\r\nTYPE FILE NAME\r\nTYPE ? FOR A DIRECTORY\r\n*";
constexpr std::string_view kSaveName = "\r\n\nMODEL TO FILE\r\nTYPE FILE NAME\r\n*";
constexpr std::string_view kConcatenation =
    "\r\n\nCONCATINATION OF MODELS\r\nADDS A NEW MODEL TO THE PRESENT ONE\r\n";
constexpr std::string_view kNotFound = "\r\nFILE NOT FOUND, TRY AGAIN\r\n";
constexpr std::string_view kDamaged = "\r\nMODEL FILE DAMAGED, NOT LOADED\r\n";
constexpr std::string_view kNoRoom = "\r\n\nNOT ENOUGH MEMORY SPACE FOR MODEL\r\n";
constexpr std::string_view kDiskFull = "\r\nDISK FULL\r\n";
constexpr std::string_view kFileError = "\r\nFILE ERROR, TRY AGAIN\r\n";
constexpr std::string_view kResultsName = "\r\nRESULTS TO FILE\r\nTYPE FILE NAME\r\n*";
constexpr std::string_view kFileInput = "\r\n\nMODEL FILE INPUT FROM FLOPPY DISK\r\n\n";

// Turns a string_view constant into a std::string so it can be joined with +.
std::string s(std::string_view v) {
  return std::string(v);
}

// A model file built by hand from the format: the header, then records of
// the given bytes, then filler up to a whole number of 128-byte records.
struct HandFile {
  // The header starts as zeros. It holds the block count at 0, delta at 2, final time at 6 and
  // plot entries from 10.
  std::string bytes = std::string(60, '\0');
  int blocks = 0;

  HandFile& timing(double delta, double final_time) {
    put_real(2, delta);
    put_real(6, final_time);
    return *this;
  }
  HandFile& plot(int entry, std::int16_t block, double minimum, double maximum) {
    // Each plot entry takes 10 bytes: the block number with its low byte first, then minimum and
    // maximum as 4-byte reals. Entry 4 ends at byte 59.
    const std::size_t at = 10 + 10 * static_cast<std::size_t>(entry);
    bytes[at] = static_cast<char>(block & 0xFF);
    bytes[at + 1] = static_cast<char>((block >> 8) & 0xFF);
    put_real(at + 2, minimum);
    put_real(at + 6, maximum);
    return *this;
  }
  // A record of type `type` with header size `h` (work area zero).
  HandFile& record(std::int16_t number, int type, int h, std::vector<std::int16_t> inputs,
                   std::vector<double> parameters) {
    const std::size_t start = bytes.size();
    // For example, INT with header 9, two inputs and one parameter is 18 + 4 + 4 = 26 bytes. CON
    // with header 5 and one parameter is 14, and GAI with one input added is 16.
    const std::size_t length = 2 * h + 2 * inputs.size() + 4 * parameters.size();
    bytes.append(length, '\0');
    // Layout: number at 0, type at 2, input count at 3, length at 4, then inputs from 2*h and
    // parameters after them; the bytes between stay zero.
    put16(start, static_cast<std::uint16_t>(number));
    bytes[start + 2] = static_cast<char>(type);
    bytes[start + 3] = static_cast<char>(inputs.size());
    put16(start + 4, static_cast<std::uint16_t>(length));
    std::size_t at = start + 2 * h;
    for (std::int16_t n : inputs) put16(std::exchange(at, at + 2), static_cast<std::uint16_t>(n));
    for (double v : parameters) put_real(std::exchange(at, at + 4), v);
    // Header bytes 0 and 1 are rewritten after each record so they hold the number of records
    // added.
    put16(0, static_cast<std::uint16_t>(++blocks));
    return *this;
  }
  std::string file() const {
    std::string f = bytes;
    // Rounds up with filler, so the typical file's 60 + 14 + 26 + 16 = 116 bytes become 128.
    f.resize((f.size() + 127) / 128 * 128, '\xAA');
    return f;
  }

  void put16(std::size_t at, std::uint16_t v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
  }
  void put_real(std::size_t at, double v) {
    std::uint8_t b[4];
    store_real(b, r(v));
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(b[i]);
  }
};

// Type codes and header sizes of the types the hand-built files use.
constexpr int kCon = 4, kInt = 11, kGai = 10;
constexpr int kHistoryHeader = 9, kPlainHeader = 5;

// The typical model (a constant driving an integrator fed back through a
// gain) as a hand-built file.
HandFile typical_file() {
  HandFile f;
  // The same timing and plot entries as the typed model below: delta 0.5 and final time 2, block 0
  // from 0 to 10, and block 2 from 0 to 1. The other three entries hold block 30000.
  f.timing(0.5, 2.0).plot(0, 0, 0.0, 10.0).plot(1, 2, 0.0, 1.0);
  for (int e = 2; e < 5; ++e) f.plot(e, 30000, 0.0, 0.0);
  f.record(1, kCon, kPlainHeader, {}, {1.0});
  f.record(2, kInt, kHistoryHeader, {1, -3}, {0.0});
  f.record(3, kGai, kPlainHeader, {2}, {1.0});
  return f;
}

TEST(ModelFiles, HandBuiltFileTypesAreTheCatalogues) {
  EXPECT_EQ(catalogue::name_of(kCon), "CON");
  EXPECT_EQ(catalogue::name_of(kInt), "INT");
  EXPECT_EQ(catalogue::name_of(kGai), "GAI");
  EXPECT_EQ(catalogue::header_size(kInt), kHistoryHeader);
}

TEST(ModelFiles, SavedSizeIsWholeRecordsOfHeaderAndBlocks) {
  // Records of 14 (CON) and 10 (TIM) bytes after the 60-byte header.
  struct Case {
    int cons, tims;
    std::size_t end, file;
  } cases[] = {{0, 0, 60, 128}, {2, 4, 128, 128}, {4, 1, 126, 128}, {5, 0, 130, 256}};
  for (const Case& c : cases) {
    Session session;
    session.before_start_menu([&](Program& p) {
      std::int16_t n = 1;
      for (int i = 0; i < c.cons; ++i) add_record(p.model, n++, "CON", {}, {1.0});
      for (int i = 0; i < c.tims; ++i) add_record(p.model, n++, "TIM", {}, {});
      ASSERT_EQ(p.model.end_of_records(), c.end);
    });
    session.type_lines({"N", "DF", "M.MOD"});
    session.run();
    const std::string file = session.file("M.MOD");
    ASSERT_EQ(file.size(), c.file) << c.end;
    // Bytes up to the end of the records must equal the store image. Only the filler after them
    // goes unchecked.
    EXPECT_BYTES(
        file.substr(0, c.end),
        std::string_view(reinterpret_cast<const char*>(session.program().model.image()), c.end));
    EXPECT_EQ(file[0], static_cast<char>(c.cons + c.tims));
    EXPECT_EQ(file[1], '\0');
    EXPECT_BYTES(session.reply(2), s(kPrompt));
  }
}

TEST(ModelFiles, SavedModelLoadsAgainAndListsAndRunsAsBefore) {
  Session session;
  session.type_lines({"K",       "1,CON", "2,INT,1,-3", "3,GAI,2;THE FEEDBACK",
                      "",        "1,1",   "3,1",        "",
                      "0,0,10",  "2,0,1", "",           "",
                      "",        "0.5,2", "DF",         "TYPICAL",
                      "L",       "SN",    "E",          "F",
                      "TYPICAL", "L",     "SN"});
  session.run();
  EXPECT_BYTES(session.reply(15), s(kPrompt));
  EXPECT_BYTES(session.reply(19), s(kFileInput) + s(kLoadName));
  EXPECT_BYTES(session.reply(21), session.reply(16));
  EXPECT_BYTES(session.reply(22), session.reply(17));
  EXPECT_NE(session.reply(16).find("TYPICAL"), std::string::npos);
  EXPECT_TRUE(session.program().shell.nothing_calculated == false);
}

TEST(ModelFiles, HandBuiltFileLoadsAndRunsLikeTheTypedModel) {
  Session typed;
  typed.type_lines({"K", "1,CON", "2,INT,1,-3", "3,GAI,2", "", "1,1", "3,1", "", "0,0,10", "2,0,1",
                    "", "", "", "0.5,2", "SN"});
  typed.run();
  Session loaded;
  loaded.put_file("HAND", typical_file().file());
  loaded.type_lines({"F", "HAND", "SN"});
  loaded.run();
  // Reply 2 follows the loaded session's SN, and reply 14 the typed session's SN; typical_file
  // holds the same blocks, parameters, timing and plot entries.
  EXPECT_BYTES(loaded.reply(2), typed.reply(14));
}

TEST(ModelFiles, NameNotFoundIsTriedWithoutRegardToCase) {
  Session session;
  session.put_file("TYPICAL.MOD", typical_file().file());
  // The lower-case name matches TYPICAL.MOD, but the name is stored as typed.
  session.type_lines({"F", "typical.mod", "TB"});
  session.run();
  EXPECT_BYTES(session.reply(1), s(kPrompt));
  EXPECT_EQ(session.program().model.block_count(), 3);
  EXPECT_EQ(session.program().shell.model_file_name, "typical.mod");
}

TEST(ModelFiles, DirectoryAtTheFilePromptAndForANameNotFound) {
  Session session;
  const std::string file = typical_file().file();
  for (const char* name : {"A.MOD", "B", "DATA.TXT", "ELEVEN.CHRS", "EIGHTCHR.EXT", "README"}) {
    session.put_file(name, file);
  }
  session.put_file("a-rather-long-name.csv", file);
  // ? lists the directory. NOPE is not found and lists it again. A: gets a file error, and the
  // empty name returns to the start menu with no model name set.
  session.type_lines({"F", "?", "NOPE", "A:", "", "N"});
  session.run();
  // Names of up to 8 characters with up to 3 after the dot show as two padded fields, as in A.MOD:
  // A in 8 columns, then MOD in 7. ELEVEN.CHRS and the long name are printed whole. Five entries
  // go on a line.
  const std::string listing =
      "\r\nA       MOD    B              DATA    TXT    "
      "EIGHTCHREXT    ELEVEN.CHRS    \r\n"
      "README         a-rather-long-name.csv        ";
  EXPECT_BYTES(session.reply(1), listing + s(kLoadName));
  EXPECT_BYTES(session.reply(2), s(kNotFound) + listing + s(kLoadName));
  EXPECT_BYTES(session.reply(3), "\r\nFILE ERROR, TRY AGAIN\r\n" + s(kLoadName));
  EXPECT_BYTES(session.reply(4), s(kStartMenu));
  EXPECT_EQ(session.program().shell.model_file_name, "");
}

TEST(ModelFiles, EmptyDirectoryListsNothing) {
  Session session;
  session.type_lines({"F", "?"});
  session.run();
  // With no files, only the line break before the name prompt is written.
  EXPECT_BYTES(session.reply(1), "\r\n" + s(kLoadName));
}

TEST(ModelFiles, DeclinedDeleteAsksForTheNameAgainAndKeepsTheFile) {
  Session session;
  session.put_file("OLD", "old bytes");
  // OLD exists, so the delete question follows. n asks for the name again, and the empty name ends
  // DF. The second DF overwrites OLD after y.
  session.type_lines({"N", "DF:9", "OLD", "n", "", "DF", "OLD", "y"});
  session.run();
  EXPECT_BYTES(session.reply(2), "\r\nDELETE EXISTING FILE(Y OR N)\r\n?:");
  EXPECT_BYTES(session.reply(3), s(kSaveName));
  EXPECT_BYTES(session.reply(4), s(kPrompt));
  EXPECT_EQ(session.program().shell.command_line, "DF\r");
  // The model is empty, so the file is the 60-byte header padded to 128.
  EXPECT_EQ(session.file("OLD").size(), 128u);
}

TEST(ModelFiles, SaveOnAFullDiskAsksAgainAndKeepsTheEarlierFile) {
  Session session;
  session.before_start_menu([](Program& p) {
    for (std::int16_t n = 1; n <= 10; ++n) add_record(p.model, n, "CON", {}, {1.0});
  });
  session.put_file("M", "earlier model");
  // Ten CON records give 60 + 140 = 200 bytes, a 256-byte file.
  session.machine().set_disk_room(200);
  // Y to overwrite M hits DISK FULL and asks again. NEW fails the same way, and the empty name
  // ends DF.
  session.type_lines({"N", "DF", "M", "Y", "NEW", ""});
  session.run();
  EXPECT_BYTES(session.reply(3), s(kDiskFull) + s(kSaveName));
  EXPECT_BYTES(session.reply(4), s(kDiskFull) + s(kSaveName));
  EXPECT_EQ(session.file("M"), "earlier model");
  EXPECT_FALSE(session.has_file("NEW"));
  EXPECT_EQ(session.machine().files().list(), std::vector<std::string>{"M"});
}

// Names held by a FIFO and by a folder, as the disk's own tests show them
// held on a real one.
void put_fifo_and_folder(Session& session) {
  session.machine().files().hold_name("PIPE.MOD");
  session.machine().files().hold_name("DIR.MOD");
}

TEST(ModelFiles, FifoOrFolderIsRefusedAsAMissingFile) {
  struct Case {
    std::vector<std::string_view> lines;  // the last names the file
    std::size_t reply;
  } cases[] = {
      {{"F", "PIPE.MOD"}, 1},
      {{"F", "DIR.MOD"}, 1},
      {{"N", "K", "PIPE.MOD"}, 2},
      {{"N", "K", "DIR.MOD"}, 2},
  };
  for (const Case& c : cases) {
    Session session;
    put_fifo_and_folder(session);
    for (std::string_view line : c.lines) session.type(std::string(line));
    session.run();
    // Neither is listed: the directory holds no plain files.
    EXPECT_BYTES(session.reply(c.reply), s(kNotFound) + "\r\n" + s(kLoadName)) << c.lines.back();
  }
}

// DF and SF refuse a name held by anything but a plain file before writing
// or running anything, and ask for the name again.
TEST(ModelFiles, SaveToAFolderOrFifoIsAFileError) {
  struct Case {
    const char* command;
    const char* name;
    std::string_view ask_again;
  } cases[] = {
      {"DF", "DIR.MOD", kSaveName},
      {"DF", "PIPE.MOD", kSaveName},
      {"SF", "DIR.MOD", kResultsName},
      {"SF", "PIPE.MOD", kResultsName},
  };
  for (const Case& c : cases) {
    Session session;
    put_fifo_and_folder(session);
    session.type_lines({"N", c.command, c.name, ""});
    session.run();
    EXPECT_BYTES(session.reply(2), s(kFileError) + s(c.ask_again)) << c.command << " " << c.name;
    EXPECT_BYTES(session.reply(3), s(kPrompt));
    EXPECT_EQ(session.machine().files().list(), std::vector<std::string>{});
  }
}

TEST(ModelFiles, ConcatenationDropsPresentNumbersAndKeepsTheHeader) {
  HandFile f;
  // The file's delta 7 and final time 70 are dropped; the present 0.5 and 2 stay.
  f.timing(7.0, 70.0);
  for (std::int16_t n = 1; n <= 7; ++n) f.record(n, kCon, kPlainHeader, {}, {double(n)});
  f.record(7, kGai, kPlainHeader, {6}, {2.0});
  f.record(8, kGai, kPlainHeader, {7}, {3.0});
  Session session;
  session.put_file("NEW.MOD", f.file());
  session.before_start_menu([](Program& p) {
    for (std::int16_t n = 1; n <= 5; ++n) add_record(p.model, n, "TIM", {}, {});
    p.model.set_delta(r(0.5));
    p.model.set_final_time(r(2.0));
  });
  session.type_lines({"N", "K", "NEW.MOD"});
  session.run();
  EXPECT_BYTES(session.reply(1), s(kConcatenation) + s(kLoadName));
  std::string removed;
  // TIM 1 to 5 are present, so the file's CON 1 to 5 are removed. The file's own CON 7 loads
  // before its GAI 7, so the GAI is removed too. That leaves 8 blocks.
  for (int n : {1, 2, 3, 4, 5, 7}) {
    removed += "\r\nREMOVED FROM NEW MODEL BLOCK: " + it(static_cast<std::int16_t>(n));
  }
  EXPECT_BYTES(session.reply(2), removed + s(kPrompt));
  ModelStore& model = session.program().model;
  EXPECT_EQ(model.block_count(), 8);
  EXPECT_EQ(model.record(model.find(6)->offset).parameter(0), r(6.0));
  EXPECT_EQ(model.record(model.find(7)->offset).type(), kCon);
  EXPECT_EQ(model.record(model.find(8)->offset).type(), kGai);
  EXPECT_EQ(model.record(model.find(1)->offset).type(), catalogue::match_name("TIM,")->code);
  EXPECT_EQ(model.delta(), r(0.5));
  EXPECT_EQ(model.final_time(), r(2.0));
  EXPECT_TRUE(model.sorted());
}

// Damaged files: never loaded, never read past. F leaves an empty model and
// shows the start menu; K leaves the present model as it was.
TEST(ModelFiles, DamagedFilesAreRefusedCleanly) {
  const std::string good = typical_file().file();
  auto with = [&](std::size_t at, std::initializer_list<int> values) {
    std::string f = good;
    for (int v : values) f[at++] = static_cast<char>(v);
    return f;
  };
  // Offsets in the good file: the block count sits at 0. The first record, CON 1, has its number
  // at 60, type at 62 and length at 64. The INT record starts at 74, so 77 is its input count.
  // Nine inputs need 18 bytes past its 18-byte header, more than its 26-byte length.
  struct Case {
    const char* what;
    std::string file;
    std::string_view message;
  } cases[] = {
      {"empty", "", kDamaged},
      {"truncated", good.substr(0, 100), kDamaged},
      {"more blocks than records", with(0, {60, 0}), kDamaged},
      {"zero record length", with(64, {0, 0}), kDamaged},
      {"odd record length", with(64, {15, 0}), kDamaged},
      {"length past the end", with(64, {0x40, 0x1F}), kDamaged},
      {"type code 0", with(62, {0}), kDamaged},
      {"type code 74", with(62, {74}), kDamaged},
      {"more inputs than the length holds", with(77, {9}), kDamaged},
      {"block number 0", with(60, {0, 0}), kDamaged},
      {"block number above 9999", with(60, {0x10, 0x27}), kDamaged},
      {"negative block number", with(60, {0xFB, 0xFF}), kDamaged},
      {"larger than the store", std::string(65536, '\0'), kNoRoom},
  };
  for (const Case& c : cases) {
    Session f;
    f.put_file("BAD", c.file);
    f.type_lines({"F", "BAD"});
    f.run();
    // F empties the store back to its first record offset and shows the start menu.
    EXPECT_BYTES(f.reply(1), s(c.message) + s(kStartMenu)) << c.what;
    EXPECT_EQ(f.program().model.block_count(), 0) << c.what;
    EXPECT_EQ(f.program().model.end_of_records(), ModelStore::first_record()) << c.what;

    Session k;
    k.put_file("BAD", c.file);
    // GOOD is put in place before run, so both files exist when typing starts; reply 3 is the one
    // after K's name line.
    k.type_lines({"F", "GOOD", "K", "BAD", "SN"});
    k.put_file("GOOD", good);
    k.run();
    EXPECT_BYTES(k.reply(3), s(c.message) + s(kPrompt)) << c.what;
    EXPECT_EQ(k.program().model.block_count(), 3) << c.what;
    EXPECT_TRUE(k.program().model.sorted()) << c.what;
  }
}

TEST(ModelFiles, HeaderAndRecordsThatJustFitLeaveARecordOfRoom) {
  // The store top lies 64866 bytes above the header: a file loads only when
  // at least 128 bytes of that stay free.
  constexpr std::size_t kTop = 60 + 64806;
  // kTop - 128 = 64738, which rounds down to 64640 in whole records and leaves 226 bytes free.
  // 64768 leaves only 98, under 128, so that file is refused with kNoRoom.
  const std::size_t largest = (kTop - 128) / 128 * 128;
  for (std::size_t size : {largest, largest + 128}) {
    HandFile f;
    f.record(1, kCon, kPlainHeader, {}, {1.0});
    std::string bytes = f.file();
    bytes.resize(size, '\0');
    Session session;
    session.put_file("BIG", bytes);
    session.type_lines({"F", "BIG"});
    session.run();
    const bool fits = size == largest;
    EXPECT_EQ(session.program().model.block_count(), fits ? 1 : 0) << size;
    EXPECT_EQ(session.reply(1).starts_with(kNoRoom), !fits) << size;
  }
}

}  // namespace
}  // namespace korvel::testing
