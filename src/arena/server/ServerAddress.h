#pragma once
// The server-list reply names the base address of every later request. It is taken only when it is
// an http or https URL with a host and no blank or control character in it.
#include <string_view>

bool isUsableServerAddress(std::string_view address);
