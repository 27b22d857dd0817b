// What a copy of this test program does when a test starts it again as another browser
// process: "--child <role> <arguments>".
#pragma once

// "hung-toolbar READY": builds a browser frame with a toolbar, sets the named event and
// then neither pumps nor answers until it is killed: a browser that hangs.
// "notify-codes GO": waits for the named event, then tells every copy of the add-on codes 1
// to 6, one after the other. Exit code 0.
// "load-dll THREADS ROUNDS GO": THREADS threads wait for the named event, then each loads
// and frees the shipped Adwarden.dll ROUNDS times, as the hooks inject it into the threads
// of other programs. Exit code 0 when every load succeeded; 3 when the threads did not
// finish within the bound.
int RunPeerChild(int argc, char** argv);
