/*
 * Maps the menu, pop-up, start button and panel control enums to the fixed strings the window
 * shows, and gives the shortcut key names of the four menu items that have one.
 */
#include "platform/main_window.h"

namespace platform {

const char* MenuItemCaption(MenuItem item) {
  switch (item) {
    case MenuItem::Save: return "&Save";
    case MenuItem::SaveAs: return "Save &As";
    case MenuItem::Pause: return "&Pause";
    case MenuItem::Reload: return "ReLoad";
    case MenuItem::Quit: return "Quit";
    case MenuItem::Options: return "&Options";
    case MenuItem::Context: return "Context";
    case MenuItem::Introduction: return "&Introduction";
    case MenuItem::Topics: return "&Topics";
    case MenuItem::Locos: return "&Locos";
    case MenuItem::Bonuses: return "&Bonuses";
    case MenuItem::About: return "&About";
  }
  // A value outside the enum falls through the switch and gets an empty caption.
  return "";
}

const char* MenuItemShortcut(MenuItem item) {
  switch (item) {
    case MenuItem::Save: return "Ctrl+S";
    case MenuItem::SaveAs: return "F12";
    case MenuItem::Reload: return "F3";
    case MenuItem::Context: return "F1";
    // Every item other than these four gets an empty shortcut.
    default: return "";
  }
}

const char* PopupItemCaption(PopupItem item) {
  switch (item) {
    case PopupItem::Couple: return "Couple";
    case PopupItem::Uncouple: return "Uncouple";
    case PopupItem::Water: return "Water";
    case PopupItem::LocoInfo: return "Loco Info";
    case PopupItem::TrainInfo: return "Train Info";
    case PopupItem::Assign: return "Assign";
  }
  return "";
}

const char* StartButtonCaption(StartButton button) {
  // Any value other than New gets the resume caption.
  return button == StartButton::New ? "Start New Game" : "Resume Saved Game";
}

const char* PanelControlCaption(PanelControl control) {
  switch (control) {
    // Label7 and ScrTitle start with no caption; the others show their starting text, such as the
    // time 08.00 and the speed x 4.
    case PanelControl::Label7: return "";
    case PanelControl::Label5: return "Points gained:";
    case PanelControl::Label6: return "0";
    case PanelControl::Label1: return "Speed";
    case PanelControl::Label2: return "x 4";
    case PanelControl::Label3: return "Time is";
    case PanelControl::Label4: return "08.00";
    case PanelControl::ScrTitle: return "";
    case PanelControl::Button1: return " - ";
    case PanelControl::Button2: return "+";
  }
  // A value outside the enum gets an empty caption here as well.
  return "";
}

}  // namespace platform
