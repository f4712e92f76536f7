// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Large blocks of memory go back to the system as soon as they are freed.
//
// glibc's allocator raises the size from which it maps blocks of their own with every large
// block that is freed, and serves blocks below it from its heap, whose top alone it gives back:
// the layout of a pasted megabyte (tens of MB, freed when the text changes) would stay resident
// after every other paste. A fixed size keeps the program's memory what it holds.
#pragma once

void releaseLargeBlocksWhenFreed();
