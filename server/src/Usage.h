#pragma once

// The command line's usage, shown with every refusal of it.
const char* usageText();
