// Names the page's calls must not get through: a command's name with a NUL and more after it,
// a lone surrogate or invalid UTF-8 is refused whole, as not found, and nothing runs.
#include "app/page_calls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "testing/temp_dir.h"

namespace zamlora::app {
namespace {

commands::CommandAnswer call(const std::string& name, const std::string& args_json) {
  auto promise = std::make_shared<std::promise<commands::CommandAnswer>>();
  auto answer = promise->get_future();
  commands::CommandRequest request;
  request.name = name;
  request.args_json = args_json;
  request.reply = [promise](commands::CommandAnswer a) { promise->set_value(std::move(a)); };
  handle_page_call(std::move(request));
  if (answer.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    return commands::CommandAnswer::failure("no answer");
  }
  return answer.get();
}

TEST(PageCallNames, ANameThatIsNotWholeIsNotFound) {
  const test::TempDir folder;
  const std::string path = folder / "a.txt";
  std::ofstream(path) << "text";
  const std::string args = "{\"path\":\"" + path + "\"}";

  ASSERT_TRUE(call("read_file_content", args).ok);  // the name itself works
  for (const std::string& name :
       {std::string("read_file_content\0x", 19), std::string("read_file_content\0", 18),
        std::string("read_file_content\xEF\xBF\xBD"), std::string("read_file_content\xED\xA0\x80"),
        std::string("plugin:dialog|message\0x", 23)}) {
    const auto answer = call(name, args);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "command " + name + " not found");
  }
}

}  // namespace
}  // namespace zamlora::app
