// The fullscreen switch: the host window first, then the page's own Fullscreen API. The
// host refuses the window's fullscreen setter to this page, so inside the application the
// page's API is the road that works; the host attempt only leaves a console warning.
import { hostWindow } from '../../page/host-bridge.js';
import { showToast } from '../terminal/notices.js';

const ENTERED_TEXT = 'تم تفعيل ملء الشاشة';
const LEFT_TEXT = 'تم إيقاف ملء الشاشة';

// True when the host window switched; false when there is no host window or it refused.
async function toggleHostFullscreen() {
  const windowApi = hostWindow();
  if (typeof windowApi?.getCurrentWindow !== 'function') return false;
  try {
    const hostWindow = await windowApi.getCurrentWindow();
    const wasFullscreen = Boolean(await hostWindow.isFullscreen());
    await hostWindow.setFullscreen(!wasFullscreen);
    showToast(wasFullscreen ? LEFT_TEXT : ENTERED_TEXT);
    return true;
  } catch (error) {
    console.warn('تعذر التبديل إلى ملء الشاشة عبر نافذة المضيف:', error);
    return false;
  }
}

export async function toggleFullscreen() {
  if (await toggleHostFullscreen()) return;
  try {
    if (document.fullscreenElement) {
      await document.exitFullscreen();
      showToast(LEFT_TEXT);
    } else {
      await document.documentElement.requestFullscreen();
      showToast(ENTERED_TEXT);
    }
  } catch (error) {
    console.warn('تعذر التبديل لملء الشاشة في المتصفح', error);
  }
}
