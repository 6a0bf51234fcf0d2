// One program per data folder: the first claim holds the folder, a later one is answered by
// the holder and told to end, and the folder is free again once the holder has gone.
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <future>

#include "testing/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using zamlora::app::claim_instance;
using zamlora::app::InstanceClaim;
using zamlora::app::InstanceForwarded;
using zamlora::app::InstanceHeld;
using zamlora::app::InstanceUnavailable;
using zamlora::app::take_instance_request;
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

TEST(SingleInstance, AHolderThatNeverAnswersIsReported) {
  TempDir folder;
  auto first = claim_instance(folder.path());
  ASSERT_TRUE(std::holds_alternative<InstanceHeld>(first));
  const InstanceClaim later = claim_instance(folder.path(), 300ms);
  ASSERT_TRUE(std::holds_alternative<InstanceUnavailable>(later));
  EXPECT_TRUE(std::get<InstanceUnavailable>(later).held_elsewhere);
}

}  // namespace
