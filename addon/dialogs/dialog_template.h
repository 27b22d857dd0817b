// Texts read out of a dialog template as it lies in a module's resources: the title, and
// the text of one control found by its id. Both the standard and the extended template
// form are read. The bytes come from another module, so every field is checked against
// the resource's size: a template cut short gives an empty text, never a read past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The dialog's title; empty when the template is too short or names none.
std::u16string DialogTemplateTitle(const void* data, std::size_t size);
// The text of the first control with that id (a text given as an ordinal counts as none);
// empty when there is no such control.
std::u16string DialogTemplateControlText(const void* data, std::size_t size, std::uint16_t id);
