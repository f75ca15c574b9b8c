#pragma once

// The help page shipped with the program (resources/quorlin.html), read as a
// reader reads it: the tests that hold a window to what its section says.

#include <string>

// The text of the section whose heading has that id, from the heading to the
// next heading of the same or a higher level: tags dropped, the page's
// entities written out, every run of white space one space. Empty when the
// page has no such section.
std::string HelpPageSectionText(const std::string& anchor);

// The whole page's text, the same way.
std::string HelpPageText();

// A window's anchor in the page: its caption in lower case, the mnemonic mark
// dropped, and every run of other characters one dash ("HOME - AWAY POWER" is
// "home-away-power").
std::string HelpPageAnchorOf(const std::string& caption);
