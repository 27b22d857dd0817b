// What a copy of this test program does when a test starts it again as another program of
// the user, one that means harm or one that crashes: "--child <role> <arguments>".
#pragma once

// "name-memory TOOLBAR QUERY FRAME POINTER HANDLE" (numbers in hexadecimal): names the
// memory at POINTER and the global block HANDLE of the test's process the ways the
// add-on's windows once took memory from each other. It sends the last-popup code to the
// toolbar twice with each, the query window's navigation code with each, sets the frame's
// size property to each, and tells the query window where its popup goes as a copy. Exit
// code 0 when the query window refused the copy from another process, 4 when it took it.
// "write-defdata VALUE": puts VALUE (hexadecimal) into DefData. Exit code 0.
// "hand-off-and-hang EVENT": a browser decides to hold a popup back, hands it off and
// sets EVENT, then hangs until it is killed, before the popup's frame is born.
// Any other role: 100.
int RunHostilePeer(int argc, char** argv);
