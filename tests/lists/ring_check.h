#pragma once
// Test support: the invariants of the menu list's ring, and its texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/menu_list.h"

namespace tolvik::testing {

// Next and Prev agree both ways, the ring closes after exactly Count nodes
// from Head forward and from Tail backward, Tail->Next is Head and
// Head->Prev is Tail, and Head and Tail are none exactly when Count is 0.
::testing::AssertionResult RingIsSound(const MenuList& list);

// The texts from Head along Next, Count of them.
std::vector<std::string> Texts(const MenuList& list);

}  // namespace tolvik::testing
