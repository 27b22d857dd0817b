// Ends a page's script timers. Pages number their timers with small consecutive numbers, so
// a probe timer of our own tells where the page's numbers stand, and clearing the eleven
// numbers up to the probe's ends the page's latest timers and the probe itself before it
// ever runs.
#pragma once

#include <windows.h>
#include <mshtml.h>

void KillPageTimers(IHTMLWindow2* window);
void KillPageTimers(IHTMLDocument2* document);
