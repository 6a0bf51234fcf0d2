// One program per data folder: the first claim holds the folder, a later one is answered by
// the holder and told to end, and the folder is free again once the holder has gone.
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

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

// A lock file that can be neither opened nor replaced (here a folder in its place) never lets
// the start go on without the guard: it is refused, with the reason.
TEST(SingleInstance, ALockThatCannotBeTakenRefusesTheStart) {
  TempDir folder;
  std::filesystem::create_directory(folder.path() / "instance.lock");
  const InstanceClaim claim = claim_instance(folder.path(), 300ms);
  const auto* refused = std::get_if<InstanceUnavailable>(&claim);
  ASSERT_NE(refused, nullptr) << "the start went on without the folder's lock";
  EXPECT_FALSE(refused->held_elsewhere);
  EXPECT_NE(refused->why.find("instance.lock cannot be opened (Is a directory)"), std::string::npos)
      << refused->why;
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
