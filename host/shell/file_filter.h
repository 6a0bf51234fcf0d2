// A file dialog's name filter made from its label and patterns. Needs no display.
#pragma once

#include "commands/command.h"
#include "shell/compat.h"
#include "shell/gobject_ptr.h"

namespace zamlora::shell {

GObjectPtr<GtkFileFilter> new_file_filter(const commands::FileFilterSpec& spec);

}  // namespace zamlora::shell
