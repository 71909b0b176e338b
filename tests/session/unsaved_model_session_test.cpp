#include <string>
#include <vector>

#include "tests/session/session.h"

namespace korvel::testing {
namespace {

// Keeps every word the program gives on its model.
class RecordedNotice : public platform::UnsavedModelNotice {
 public:
  void model_unsaved(bool unsaved) override { told.push_back(unsaved); }
  std::vector<bool> told;
};

// Each time the program waits for a command it says whether the model holds
// work no model file keeps: typed, edited, back to what was saved, loaded.
TEST(UnsavedModel, ToldAtEveryPromptAgainstWhatFLoadedOrDFSaved) {
  Session s;
  RecordedNotice notice;
  s.machine().machine().unsaved_model = &notice;
  s.type_lines({"N", "E"});  // the empty model
  s.type_lines({"K", "1,CON", "2,INT,1,-3", "3,GAI,2", "", "1,1", "3,1", "", "0,0,10", "2,0,1", "",
                "", "", "0.5,2"});
  s.type_lines({"DF", "TYPICAL"});
  s.type_lines({"CT", "0.5,3"});
  s.type_lines({"CT", "0.5,2"});  // as saved again
  s.type_lines({"CT", "0.5,3", "E"});
  s.type_lines({"F", "TYPICAL"});
  s.run();
  const std::vector<bool> expected = {false, false, false,  // start menu, prompt, start menu
                                      true,  false,         // typed, saved
                                      true,  false,         // edited, as saved
                                      true,  true,          // edited, at the start menu
                                      false};               // loaded
  EXPECT_EQ(notice.told, expected);
}

// A run rewrites each block's output and work area, which the user never
// types: after F and runs the model is still as the file keeps it, until a
// command changes what the user edits (I puts the outputs into parameters).
TEST(UnsavedModel, RunsLeaveTheModelAsSaved) {
  Session s;
  RecordedNotice notice;
  s.machine().machine().unsaved_model = &notice;
  s.type_lines({"K", "1,CON", "2,INT,1,-3", "3,GAI,2", "", "1,1", "3,1", "", "0,0,10", "2,0,1", "",
                "", "", "0.5,2"});
  s.type_lines({"DF", "TYPICAL"});
  s.type_lines({"SN:1"});
  s.type_lines({"E", "F", "TYPICAL"});
  s.type_lines({"SN:1"});
  s.type_lines({"SN:1"});
  s.type_lines({"I"});
  s.run();
  const std::vector<bool> expected = {false, true,  false,  // start, typed, saved
                                      false, false, false,  // run, start menu, loaded
                                      false, false, true};  // two runs, I
  EXPECT_EQ(notice.told, expected);
}

// A save the disk refuses keeps nothing, so the model is still unsaved.
TEST(UnsavedModel, AFailedSaveLeavesTheModelUnsaved) {
  Session s;
  RecordedNotice notice;
  s.machine().machine().unsaved_model = &notice;
  s.machine().set_disk_room(0);
  s.type_lines({"K", "1,CON", "2,INT,1,-3", "3,GAI,2", "", "1,1", "3,1", "", "0,0,10", "2,0,1", "",
                "", "", "0.5,2"});
  s.type_lines({"DF", "FULL", ""});
  s.run();
  EXPECT_NE(s.screen().find("DISK FULL"), std::string::npos);
  EXPECT_EQ(notice.told, std::vector<bool>({false, true, true}));
  EXPECT_FALSE(s.has_file("FULL"));
}

}  // namespace
}  // namespace korvel::testing
