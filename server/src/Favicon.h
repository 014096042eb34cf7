#pragma once
#include <string>

// The pages' icon: a pig face drawn once as a 16x16 ICO file.
namespace favicon {

const std::string& ico();

} // namespace favicon
