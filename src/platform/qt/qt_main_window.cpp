/*
 * The game's main Qt window: a black drawing area that paints the canvas image and hands mouse and
 * key input to an input sink, with a grey status panel laid over its top, two hidden start
 * buttons, the menu bar and a popup menu. Each menu item, popup item, panel button, start button,
 * close, show, hide and activation is forwarded to the matching callback in handlers_, and each
 * call first checks that the callback is set. Activation is first reported once the window is
 * shown or activated; activatedOnce_ gates the application-wide state reports until then.
 * SetClientSize sizes the drawing area, its canvas and the panel width, then fixes the window to
 * its contents.
 */
#include "platform/qt/qt_main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace platform::qt {

// Letters and digits keep their Qt code, which equals their upper-case ASCII code, so Qt::Key_A
// stays 0x41.
int VirtualKeyOf(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  // F-keys map onto consecutive codes: Qt::Key_F5 gives kVkF1 + 4; F13 and above fall through to
  // the switch and give 0.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kVkF1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return kVkBack;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVkReturn;
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_Space: return kVkSpace;
    case Qt::Key_PageUp: return kVkPageUp;
    case Qt::Key_PageDown: return kVkPageDown;
    case Qt::Key_End: return kVkEnd;
    case Qt::Key_Home: return kVkHome;
    case Qt::Key_Plus: return '+';
    case Qt::Key_Minus: return '-';
    default: return 0;
  }
}

ScreenWidget::ScreenWidget(QWidget* parent) : QWidget(parent) {
  // StrongFocus lets the drawing area take the keyboard by click or Tab, so keys reach the sink.
  setFocusPolicy(Qt::StrongFocus);
  // Opaque painting is sound because paintEvent covers the whole rect, black first and then the
  // image; the canvas change callback only schedules a repaint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.SetOnChanged([this] { update(); });
}

void ScreenWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.drawImage(0, 0, canvas_.Image());
}

void ScreenWidget::mousePressEvent(QMouseEvent* event) {
  if (sink_ == nullptr) return;
  // Every button other than the right one, the middle included, is reported as Left.
  const MouseButton button = event->button() == Qt::RightButton ? MouseButton::Right : MouseButton::Left;
  const QPoint at = event->position().toPoint();
  sink_->MouseDown(button, at.x(), at.y());
}

void ScreenWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left release is a click; right releases are dropped.
  if (sink_ != nullptr && event->button() == Qt::LeftButton) sink_->Click();
}

void ScreenWidget::LeaveKeysToWindow() {
  keysToWindow_ = true;
  setFocusPolicy(Qt::NoFocus);
}

void ScreenWidget::keyPressEvent(QKeyEvent* event) {
  // An ignored key event propagates to the parent window, which then handles F1 and Esc itself.
  if (keysToWindow_) {
    event->ignore();
    return;
  }
  if (sink_ == nullptr) return;
  const Qt::KeyboardModifiers mods = event->modifiers();
  ShiftState shift{(mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0,
                   (mods & Qt::AltModifier) != 0};
  // KeyDown is sent for every key, with 0 for unmapped ones.
  sink_->KeyDown(VirtualKeyOf(event->key()), shift);
  const QString text = event->text();
  // KeyPress follows only for a first character in 32–255 without Ctrl or Alt: Shift+a sends
  // KeyDown('A') then KeyPress('A'), while Ctrl+A sends KeyDown alone.
  if (!text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() < 256 && !shift.control && !shift.alt) {
    sink_->KeyPress(static_cast<char>(text.at(0).unicode()));
  }
}

namespace {

// The window system's grey face for the panel, the buttons and the menus,
// set role by role so that the black of the window is not inherited.
QPalette ControlPalette() {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(212, 208, 200));
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Button, QColor(212, 208, 200));
  palette.setColor(QPalette::ButtonText, Qt::black);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  return palette;
}

}  // namespace

PanelWidget::PanelWidget(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  setPalette(ControlPalette());
  setFocusPolicy(Qt::NoFocus);
}

// Accepting stops the press from propagating to the parent drawing area, so no MouseDown or Click
// reaches the sink.
void PanelWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
void PanelWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// The panel is a child of the drawing area and outside any layout, so it overlays it at the top;
// members are declared screen_ before panel_, so screen_ exists when the panel is built on it.
QtMainWindow::QtMainWindow() : screen_(new ScreenWidget(this)), panel_(new PanelWidget(screen_)), popup_(new QMenu(this)) {
  setCentralWidget(screen_);
  // Only the drawing area is black: dialogs made over the window keep the
  // window system's colours.
  QPalette black = screen_->palette();
  black.setColor(QPalette::Window, Qt::black);
  screen_->setPalette(black);
  screen_->setAutoFillBackground(true);
  menuBar()->setPalette(ControlPalette());
  menuBar()->setAutoFillBackground(true);
  popup_->setPalette(ControlPalette());
  BuildMenus();
  BuildPanel();
  // Start buttons are children of the drawing area, stored in start_ by enum value and hidden
  // until SetStartButton shows them.
  for (StartButton button : {StartButton::New, StartButton::Resume}) {
    auto* widget = new QPushButton(QString::fromUtf8(StartButtonCaption(button)), screen_);
    widget->setPalette(ControlPalette());
    // Without auto-default, Return pressed in the window does not press a start button.
    widget->setAutoDefault(false);
    widget->hide();
    connect(widget, &QPushButton::clicked, this, [this, button] {
      if (handlers_.startButton) handlers_.startButton(button);
    });
    start_[static_cast<int>(button)] = widget;
  }
  // The application losing the input to another program is the game's
  // deactivation; its own boxes and windows are not. Activation follows the
  // whole program in the same way: coming back through any of its windows.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, &QtMainWindow::ApplicationStateChanged);
  screen_->setFocus();
}

QtMainWindow::~QtMainWindow() {
  // The destroy handler runs before the QMainWindow base deletes the child widgets.
  if (handlers_.destroy) handlers_.destroy();
}

void QtMainWindow::BuildMenus() {
  // Actions are owned by the window and stored in menuActions_ by enum value, which SetMenuEnabled
  // and MenuEnabled index.
  auto add = [this](QWidget* menu, MenuItem item) {
    auto* action = new QAction(QString::fromUtf8(MenuItemCaption(item)), this);
    const QString shortcut = QString::fromUtf8(MenuItemShortcut(item));
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
    connect(action, &QAction::triggered, this, [this, item] {
      if (handlers_.menu) handlers_.menu(item);
    });
    menu->addAction(action);
    menuActions_[static_cast<int>(item)] = action;
  };
  QMenu* game = menuBar()->addMenu("&Game");
  game->setPalette(ControlPalette());
  for (MenuItem item : {MenuItem::Save, MenuItem::SaveAs, MenuItem::Pause, MenuItem::Reload, MenuItem::Quit}) {
    add(game, item);
  }
  // Options is a menu of its own with no items: choosing it acts at once.
  add(menuBar(), MenuItem::Options);
  QMenu* help = menuBar()->addMenu("&Help");
  help->setPalette(ControlPalette());
  for (MenuItem item : {MenuItem::Context, MenuItem::Introduction, MenuItem::Topics, MenuItem::Locos,
                        MenuItem::Bonuses, MenuItem::About}) {
    add(help, item);
  }
  // These items start disabled; the game enables them through SetMenuEnabled.
  for (MenuItem item : {MenuItem::Save, MenuItem::SaveAs, MenuItem::Reload, MenuItem::Options}) {
    SetMenuEnabled(item, false);
  }
  for (PopupItem item : {PopupItem::Couple, PopupItem::Uncouple, PopupItem::Water, PopupItem::LocoInfo,
                         PopupItem::TrainInfo, PopupItem::Assign}) {
    // Popup actions are not stored, so they cannot be enabled one by one.
    QAction* action = popup_->addAction(QString::fromUtf8(PopupItemCaption(item)));
    connect(action, &QAction::triggered, this, [this, item] {
      if (handlers_.popup) handlers_.popup(item);
    });
  }
}

void QtMainWindow::BuildPanel() {
  // Each enum value gets one widget at its own index, so Control(control) finds it; the two Button
  // values become push buttons, the rest labels.
  for (int c = 0; c < kPanelControlCount; ++c) {
    const auto control = static_cast<PanelControl>(c);
    const QString caption = QString::fromUtf8(PanelControlCaption(control));
    QWidget* widget = nullptr;
    if (control == PanelControl::Button1 || control == PanelControl::Button2) {
      auto* button = new QPushButton(caption, panel_);
      // Buttons never take the keyboard focus: keys are the game's.
      button->setFocusPolicy(Qt::NoFocus);
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, [this, control] {
        if (handlers_.panelButton) handlers_.panelButton(control);
      });
      widget = button;
    } else {
      auto* label = new QLabel(caption, panel_);
      label->setFocusPolicy(Qt::NoFocus);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      widget = label;
    }
    panelControls_[c] = widget;
  }
  // Label7 starts hidden; SetControlVisible can show it.
  Control(PanelControl::Label7)->hide();
}

void QtMainWindow::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void QtMainWindow::SetClientSize(int width, int height) {
  // A set canResize that answers false vetoes the whole resize; an unset one allows it.
  if (handlers_.canResize && !handlers_.canResize()) return;
  screen_->setFixedSize(width, height);
  // The canvas takes the same size, so the image covers the drawing area exactly.
  screen_->Canvas().Resize(width, height);
  panel_->setFixedWidth(width);
  // The window takes the size its contents ask for and no other.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
}

int QtMainWindow::ClientWidth() const { return screen_->width(); }
int QtMainWindow::ClientHeight() const { return screen_->height(); }

void QtMainWindow::SetPosition(int left, int top) { move(left, top); }

void QtMainWindow::SetMenuEnabled(MenuItem item, bool enabled) {
  menuActions_[static_cast<int>(item)]->setEnabled(enabled);
}

bool QtMainWindow::MenuEnabled(MenuItem item) const { return menuActions_[static_cast<int>(item)]->isEnabled(); }

// exec blocks until an item is chosen or the menu is dismissed, and the popup handler runs inside
// this call.
void QtMainWindow::ShowPopupMenu(int screenX, int screenY) { popup_->exec(QPoint(screenX, screenY)); }

Point QtMainWindow::ClientToScreen(int x, int y) const {
  const QPoint global = screen_->mapToGlobal(QPoint(x, y));
  return {global.x(), global.y()};
}

void QtMainWindow::SetPanelHeight(int height) {
  panel_->move(0, 0);
  // The panel spans the drawing area's width, at least 1, and a negative height clamps to 0; raise
  // puts it above the start buttons, which SetStartButton raises again when shown.
  panel_->setFixedSize(std::max(screen_->width(), 1), std::max(height, 0));
  panel_->raise();
}

void QtMainWindow::SetControlText(PanelControl control, const std::string& text) {
  QWidget* widget = Control(control);
  // qobject_cast picks the widget's actual type, so text goes to a label or a button.
  if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(QString::fromStdString(text));
  if (auto* button = qobject_cast<QPushButton*>(widget)) button->setText(QString::fromStdString(text));
}

std::string QtMainWindow::ControlText(PanelControl control) const {
  QWidget* widget = Control(control);
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text().toStdString();
  return "";
}

void QtMainWindow::SetControlVisible(PanelControl control, bool visible) { Control(control)->setVisible(visible); }

// isHidden reports the control's own flag, so a shown control reads as visible even while the
// window itself is hidden.
bool QtMainWindow::ControlVisible(PanelControl control) const { return !Control(control)->isHidden(); }

void QtMainWindow::SetControlPlace(PanelControl control, ControlPlace place) {
  Control(control)->setGeometry(place.left, place.top, std::max(place.width, 0), std::max(place.height, 0));
}

ControlPlace QtMainWindow::ControlPlaceOf(PanelControl control) const {
  const QRect r = Control(control)->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void QtMainWindow::SetControlFont(PanelControl control, ControlFont font) {
  QFont f = QApplication::font();
  // The font is based on the application font, with at least 1 point.
  f.setPointSize(std::max(font.points, 1));
  f.setBold(font.bold);
  Control(control)->setFont(f);
}

ControlFont QtMainWindow::ControlFontOf(PanelControl control) const {
  const QFont f = Control(control)->font();
  return {f.pointSize(), f.bold()};
}

void QtMainWindow::SetStartButton(StartButton button, bool visible, bool enabled) {
  QPushButton* widget = start_[static_cast<int>(button)];
  widget->setEnabled(enabled);
  widget->setVisible(visible);
  if (visible) widget->raise();
}

void QtMainWindow::SetStartButtonPlace(StartButton button, ControlPlace place) {
  start_[static_cast<int>(button)]->setGeometry(place.left, place.top, place.width, place.height);
}

bool QtMainWindow::StartButtonVisible(StartButton button) const {
  return !start_[static_cast<int>(button)]->isHidden();
}

bool QtMainWindow::StartButtonEnabled(StartButton button) const {
  return start_[static_cast<int>(button)]->isEnabled();
}

ControlPlace QtMainWindow::StartButtonPlaceOf(StartButton button) const {
  const QRect r = start_[static_cast<int>(button)]->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void QtMainWindow::FocusPanel() {
  // The drawing area takes the focus, not the panel, whose controls never do.
  activateWindow();
  screen_->setFocus();
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  // A close query answering false cancels the close whatever the close handler would do.
  if (handlers_.closeQuery && !handlers_.closeQuery()) {
    event->ignore();
    return;
  }
  if (handlers_.close) {
    // The window never closes this way: the handler ends the program when it
    // should.
    event->ignore();
    handlers_.close();
    return;
  }
  // The window closes by itself only when no close handler is set.
  event->accept();
}

void QtMainWindow::ApplicationStateChanged(Qt::ApplicationState state) {
  // State changes before the first activation are ignored, so startup reports no deactivation.
  if (!activatedOnce_) return;
  if (state != Qt::ApplicationActive) {
    if (handlers_.deactivate) handlers_.deactivate();
    return;
  }
  // Mended: the program coming back through the help or the info window is
  // activated too. Coming back through the main window itself, its own
  // activation (changeEvent, which follows) is the one.
  if (QGuiApplication::focusWindow() != nullptr && QGuiApplication::focusWindow() == windowHandle()) return;
  if (handlers_.activate) handlers_.activate();
}

void QtMainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Every activation of this window itself reports activate, not only the first.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    activatedOnce_ = true;
    if (handlers_.activate) handlers_.activate();
  }
}

void QtMainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The paint handler draws game screens: run it from the event loop, never
  // from inside Qt's own showing. And should the window system never activate
  // the window, the first activation still comes.
  QTimer::singleShot(0, this, [this] {
    // Whichever comes first, this or changeEvent, sets activatedOnce_, so this path reports
    // activation at most once.
    if (!activatedOnce_) {
      activatedOnce_ = true;
      if (handlers_.activate) handlers_.activate();
    }
    if (handlers_.paint) handlers_.paint();
  });
}

void QtMainWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // The hide handler runs after Qt has hidden the window.
  if (handlers_.hide) handlers_.hide();
}

}  // namespace platform::qt
