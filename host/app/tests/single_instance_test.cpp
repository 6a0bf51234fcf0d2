// One program per data folder: the first claim holds the folder, a later one is answered by
// the holder and told to end, and the folder is free again once the holder has gone.
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "dispatch/tests/test_support.h"
#include "files/run_marker.h"
#include "testing/in_child.h"
#include "testing/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using zamlora::app::claim_instance;
using zamlora::app::InstanceClaim;
using zamlora::app::InstanceForwarded;
using zamlora::app::InstanceHeld;
using zamlora::app::InstanceUnavailable;
using zamlora::app::take_instance_request;
using zamlora::test::ChildEnd;
using zamlora::test::run_in_child;
using zamlora::test::TempDir;

namespace fs = std::filesystem;

void write_text(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool readable(int fd, int ms) {
  pollfd watch{fd, POLLIN, 0};
  return ::poll(&watch, 1, ms) == 1;
}

TEST(SingleInstance, ALaterStartIsAnsweredByTheHolderAndTheFolderFreesWithIt) {
  TempDir folder;
  auto first = claim_instance(folder.path());
  ASSERT_TRUE(std::holds_alternative<InstanceHeld>(first));
  const int listener = std::get<InstanceHeld>(first).listener.get();

  // The same folder by another spelling is the same folder.
  auto later =
      std::async(std::launch::async, [&] { return claim_instance(folder.path() / "." / "", 10s); });
  ASSERT_TRUE(readable(listener, 10000));
  EXPECT_TRUE(take_instance_request(listener));
  EXPECT_TRUE(std::holds_alternative<InstanceForwarded>(later.get()));

  // Another folder is held on its own.
  TempDir other;
  EXPECT_TRUE(std::holds_alternative<InstanceHeld>(claim_instance(other.path())));

  first = InstanceUnavailable{};  // the holder ends
  EXPECT_TRUE(std::holds_alternative<InstanceHeld>(claim_instance(folder.path())));
}

// A holder on its way out leaves the request unanswered: the later start tries again and
// holds the folder once the holder has gone.
TEST(SingleInstance, AHolderThatIsClosingHandsTheFolderOn) {
  TempDir folder;
  auto first = claim_instance(folder.path());
  ASSERT_TRUE(std::holds_alternative<InstanceHeld>(first));
  const int listener = std::get<InstanceHeld>(first).listener.get();

  auto later = std::async(std::launch::async, [&] { return claim_instance(folder.path(), 10s); });
  ASSERT_TRUE(readable(listener, 10000));
  EXPECT_FALSE(take_instance_request(listener, false));
  first = InstanceUnavailable{};
  EXPECT_TRUE(std::holds_alternative<InstanceHeld>(later.get()));
}

// Whatever stands in the lock's or the marker's place: the lock is never followed through a
// link and nothing is made outside the data folder; a link, an empty folder or anything but
// a file is replaced by the program's own file; a refusal says its real reason in Arabic; a
// marker that is no file tells no unclean end. Run as a user whom file modes bind.
// What stands in the place of the lock or the marker.
enum class Put { kLinkToOwnFile, kDanglingLink, kEmptyFolder, kFolderWithFiles, kReadOnlyFolder };

void put(Put what, const fs::path& place, const fs::path& outside) {
  switch (what) {
    case Put::kLinkToOwnFile:
      fs::create_symlink(outside / "own.txt", place);
      break;
    case Put::kDanglingLink:
      fs::create_symlink(outside / "made-by-the-start", place);
      break;
    case Put::kFolderWithFiles:
      fs::create_directory(place);
      write_text(place / "kept", "x");
      break;
    case Put::kEmptyFolder:
      fs::create_directory(place);
      break;
    case Put::kReadOnlyFolder:  // the data folder itself, nothing in the place
      fs::permissions(place.parent_path(), fs::perms(0500));
      break;
  }
}

struct Shape {
  const char* label;
  Put what;
  bool marker;       // in the `running` marker's place, else the lock's
  const char* told;  // the lock: a refusal's Arabic reason (nullptr: held); the marker: its
                     // note (nullptr: replaced without one)
};

TEST(SingleInstance, EveryShapeOfTheLockAndTheMarker) {
  if (!zamlora::test::run_here_unprivileged()) return;
  const Shape shapes[] = {
      {"the lock a link to a file of the user's outside the folder", Put::kLinkToOwnFile, false,
       nullptr},
      {"the lock a dangling link", Put::kDanglingLink, false, nullptr},
      {"an empty folder in the lock's place", Put::kEmptyFolder, false, nullptr},
      {"a folder with files in the lock's place", Put::kFolderWithFiles, false,
       "مجلد فيه ملفات. انقله أو احذفه ثم أعد التشغيل."},
      {"a read-only data folder", Put::kReadOnlyFolder, false,
       "لا يملك البرنامج إذنا بالكتابة في مجلد البيانات"},
      {"a folder in the marker's place", Put::kEmptyFolder, true, nullptr},
      {"the marker a dangling link", Put::kDanglingLink, true, nullptr},
      {"a folder with files in the marker's place", Put::kFolderWithFiles, true,
       "is not a file and cannot be replaced"},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.label);
    TempDir home;
    const fs::path folder = home.path() / "data";
    const fs::path outside = home.path() / "outside";
    fs::create_directory(folder);
    fs::create_directory(outside);
    write_text(outside / "own.txt", "mine");
    const fs::path standing = folder / (shape.marker ? "running" : "instance.lock");
    put(shape.what, standing, outside);
    if (shape.marker) {
      const zamlora::files::RunMark mark = zamlora::files::mark_running(folder);
      EXPECT_FALSE(mark.unclean) << "an unclean end told from a marker that is no file";
      if (shape.told == nullptr) {
        EXPECT_EQ(mark.note, "");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(standing)));
        zamlora::files::mark_ended(folder);
        EXPECT_FALSE(zamlora::files::mark_running(folder).unclean) << "after a clean end";
      } else {
        EXPECT_NE(mark.note.find(shape.told), std::string::npos) << mark.note;
      }
    } else {
      const InstanceClaim claim = claim_instance(folder, 300ms);
      const auto* refused = std::get_if<InstanceUnavailable>(&claim);
      if (shape.told == nullptr) {
        EXPECT_TRUE(std::holds_alternative<InstanceHeld>(claim))
            << (refused != nullptr ? refused->why : "forwarded");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(standing)));
      } else if (refused == nullptr) {
        ADD_FAILURE() << "the start went on without the folder's lock";
      } else {
        EXPECT_FALSE(refused->held_elsewhere);
        EXPECT_NE(refused->told.find(shape.told), std::string::npos) << refused->told;
      }
    }
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(outside)) {
      made.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(made, std::vector<std::string>{"own.txt"}) << "made outside the data folder";
    EXPECT_EQ(read_text(outside / "own.txt"), "mine");
    fs::permissions(folder, fs::perms(0700));
  }
}

TEST(SingleInstance, AHolderThatNeverAnswersIsReported) {
  TempDir folder;
  auto first = claim_instance(folder.path());
  ASSERT_TRUE(std::holds_alternative<InstanceHeld>(first));
  const InstanceClaim later = claim_instance(folder.path(), 300ms);
  ASSERT_TRUE(std::holds_alternative<InstanceUnavailable>(later));
  EXPECT_TRUE(std::get<InstanceUnavailable>(later).held_elsewhere);
}

// The abstract socket's name is per network namespace: a start inside another one cannot
// reach the holder, and the folder's lock keeps it from running beside it.
TEST(SingleInstance, AStartInAnotherNetworkNamespaceFindsTheFolderHeld) {
  TempDir folder;
  auto first = claim_instance(folder.path());
  ASSERT_TRUE(std::holds_alternative<InstanceHeld>(first));

  const ChildEnd end = run_in_child([&]() -> std::string {
    if (::unshare(CLONE_NEWNET) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
      return "no namespace";
    }
    const auto later = claim_instance(folder.path(), 300ms);
    const auto* refused = std::get_if<InstanceUnavailable>(&later);
    return refused != nullptr && refused->held_elsewhere ? "refused" : "not refused";
  });
  ASSERT_TRUE(end.returned()) << end;
  if (end.report == "no namespace") GTEST_SKIP() << "no network namespace can be made here";
  EXPECT_EQ(end.report, "refused") << "the later start held the folder beside the first";

  first = InstanceUnavailable{};  // the holder ends: the folder is free again
  EXPECT_TRUE(std::holds_alternative<InstanceHeld>(claim_instance(folder.path())));
}

}  // namespace
