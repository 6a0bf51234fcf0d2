// The page's markup as the scripts and styles find it: every id the scripts bind, exactly
// once, with its element, classes and static text; the attributes, orders and texts they
// rely on; the status text node; the images and policy texts served from the page's origin.
// The static checks read /index.html as served, parsed apart from the running page, so
// what the scripts later write into the live document does not change them.
import assert from 'node:assert/strict';
import { loadBuildSettings } from '../../../scripts/settings.mjs';
import { after, before, openPage, startSession, test } from '../support/harness.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const MINUS = '\u2212';
const LOADING = 'جار التحميل...';

// id, element with its complete class list, static text (undefined: not checked).
const ID_TABLE = [
  // top bar, control panel, menu dropdown
  ['update-badge', 'button.update-badge.hidden', 'تحديث متاح'],
  ['toggle-direction-btn', 'button.btn', 'En'],
  ['zoom-out', 'button.zoom-btn', MINUS],
  ['zoom-percentage', 'span.zoom-percentage', '140%'],
  ['zoom-in', 'button.zoom-btn', '+'],
  ['open-control-panel', 'button.btn', '\u2699'],
  ['control-panel', 'div.control-panel', undefined],
  ['close-control-panel', 'button.control-panel__close', '\u2715'],
  ['label-font-size', 'span', '18px'],
  ['input-font-size', 'input.control-slider', ''],
  ['select-line-height', 'select.control-select', undefined],
  ['menu-dropdown', 'div.menu-dropdown', ''],
  // dialogs
  ['privacy-modal', 'div.policy-modal.hidden', undefined],
  ['privacy-close', 'button.policy-modal__close', '\u00d7'],
  ['privacy-content', 'div.policy-modal__long-text', LOADING],
  ['privacy-accept', 'button.policy-modal__btn.policy-modal__btn--primary', 'أوافق على سياسة الخصوصية والشروط'],
  ['support-policy-modal', 'div.policy-modal.hidden', undefined],
  ['support-policy-close', 'button.policy-modal__close', '\u00d7'],
  ['support-policy-content', 'div.policy-modal__long-text', LOADING],
  ['about-modal', 'div.about-modal.hidden', undefined],
  ['about-modal-close', 'button.about-modal__close', '\u00d7'],
  ['about-version', 'span.about-modal__version', 'الإصدار'],
  // working row and footer
  ['main-content', 'div.main-content', undefined],
  ['left-panel', 'div.left-panel', undefined],
  ['activity-bar', 'div.activity-bar', ''],
  ['file-explorer', 'div.file-explorer', 'مدير الملفات'],
  ['explorer-collapse', 'svg.explorer-collapse', ''],
  ['explorer-tree', 'div.explorer-tree', ''],
  ['explorer-resize', 'div.resize-handle.resize-handle-v', ''],
  ['center-area', 'div.center-area', undefined],
  ['tab-bar', 'div.tab-bar', ''],
  ['tab-container', 'div.tab-container', ''],
  ['editor-container', 'div.editor-container.rtl-mode', undefined],
  ['arabic-line-numbers', 'div', ''],
  ['editor', 'textarea', ''],
  ['welcome-panel', 'div.welcome-panel', undefined],
  ['welcome-new-file', 'button.btn.primary', 'ملف جديد'],
  ['welcome-open-file', 'button.btn', 'فتح ملف'],
  ['terminal-resize', 'div.resize-handle.resize-handle-h', ''],
  ['terminal-panel', 'div.terminal-panel', undefined],
  ['run-terminal-btn', 'button.terminal-action-btn.run-terminal-btn', 'تشغيل الكود'],
  ['clear-terminal', 'button.terminal-action-btn', ''],
  ['toggle-terminal-btn', 'button.terminal-action-btn', ''],
  ['terminal-toggle-icon', 'svg', ''],
  ['terminal-content', 'div.terminal-content', ''],
  ['footer-zoom', 'span.footer-item', '100%'],
  ['footer-toggle-explorer', 'button.footer-toggle-btn.active', ''],
  ['footer-toggle-terminal', 'button.footer-toggle-btn.active', ''],
  ['footer-toggle-ai', 'button.footer-toggle-btn.active', ''],
  ['status-dot', 'span.status-dot', ''],
  // side panel frame
  ['ai-resize', 'div.resize-handle.resize-handle-v', ''],
  ['ai-panel', 'div.ai-panel', undefined],
  ['tab-edu', 'button.ai-tab-btn.ai-tab-active', 'الدروس'],
  ['tab-exercises', 'button.ai-tab-btn', 'التمارين'],
  ['tab-chat', 'button.ai-tab-btn', 'مساعد AI'],
  ['edu-zoom-wrap', 'div.edu-zoom-controls', undefined],
  ['edu-zoom-out', 'button.edu-zoom-btn', MINUS],
  ['edu-zoom-label', 'span.edu-zoom-label', '130%'],
  ['edu-zoom-in', 'button.edu-zoom-btn', '+'],
  ['aic-zoom-wrap', 'div.edu-zoom-controls.edu-zoom-controls--chat', undefined],
  ['aic-zoom-out', 'button.edu-zoom-btn', MINUS],
  ['aic-zoom-label', 'span.edu-zoom-label', ''],
  ['aic-zoom-in', 'button.edu-zoom-btn', '+'],
  ['ai-collapse', 'button.ai-panel-toggle', ''],
  ['ai-toggle-icon', 'svg', ''],
  ['ai-content', 'div.ai-dev-scroll', undefined],
  ['ai-chat-panel', 'div.ai-chat-panel', undefined],
  // learning views
  ['edu-view-welcome', 'div.edu-page-scroll.edu-view-enter', undefined],
  ['edu-stat-lessons', 'span.edu-welcome-stat-value', '20'],
  ['edu-stat-score', 'span.edu-welcome-stat-value', ''],
  ['edu-btn-start', 'button.edu-start-btn', 'ابدأ التعلم'],
  ['edu-view-lessons', 'div.edu-page-scroll.edu-hidden', undefined],
  ['edu-lessons-progress-badge', 'span.edu-badge.edu-badge-blue', ''],
  ['edu-lessons-progress-fill', 'div.edu-progress-fill', ''],
  ['edu-lessons-progress-label', 'span.edu-progress-label', ''],
  ['edu-lessons-list-container', 'div.edu-lesson-list', ''],
  ['edu-view-lesson', 'div.edu-page-scroll.edu-hidden', undefined],
  ['edu-bc-lesson-name', 'span.edu-breadcrumb-item.edu-active', ''],
  ['edu-lesson-detail-card', 'div.edu-section-card', ''],
  ['edu-btn-go-tasks', 'button.edu-action-btn', '📋 ابدأ المهام'],
  ['edu-lesson-nav-card', 'div.edu-section-card', ''],
  ['edu-view-quiz', 'div.edu-page-scroll.edu-hidden', undefined],
  ['edu-quiz-lesson-title', 'span', ''],
  ['edu-quiz-badge', 'span.edu-badge.edu-badge-yellow', ''],
  ['edu-quiz-progress-fill', 'div.edu-progress-fill', ''],
  ['edu-quiz-progress-label', 'span.edu-progress-label', ''],
  ['edu-quiz-exercises-container', 'div', ''],
  ['edu-quiz-result-panel', 'div.edu-section-card.edu-hidden', '↺ إعادة'],
  ['edu-qr-icon', 'div.edu-qr-icon', ''],
  ['edu-qr-score', 'div.edu-qr-score', ''],
  ['edu-qr-label', 'div.edu-qr-label', ''],
  ['edu-qr-detail', 'div.edu-qr-detail', ''],
  ['edu-btn-retry-quiz', 'button.edu-header-btn', '↺ إعادة'],
  ['edu-btn-next-lesson', 'button.edu-header-btn.edu-primary', ''],
  ['edu-view-exercises', 'div.edu-page-scroll.edu-hidden', undefined],
  ['edu-exercises-badge', 'span.edu-badge.edu-badge-yellow', '0 / 0'],
  ['edu-exercises-progress-fill', 'div.edu-progress-fill', ''],
  ['edu-exercises-progress-label', 'span.edu-progress-label', '0%'],
  ['edu-exercises-container', 'div', ''],
  ['edu-exercise-body', 'div', ''],
  ['edu-view-tasks', 'div.edu-page-scroll.edu-hidden', undefined],
  ['edu-tasks-badge', 'span.edu-badge.edu-badge-green', ''],
  ['edu-tasks-progress-fill', 'div.edu-progress-fill', ''],
  ['edu-tasks-progress-label', 'span.edu-progress-label', ''],
  ['edu-tasks-list', 'ul.edu-task-list', ''],
  ['edu-tasks-hint', 'div.edu-task-hint', ''],
  // chat panel
  ['aic-send-code-btn', 'button.aic-action-btn', ''],
  ['aic-clear-btn', 'button.aic-action-btn', ''],
  ['aic-messages', 'div.aic-messages', undefined],
  ['aic-quick-actions-demo', 'div.aic-quick-actions', undefined],
  ['aic-typing', 'div.aic-typing', ''],
  ['aic-code-notice', 'div.aic-code-notice', '×'],
  ['aic-code-notice-text', 'span', ''],
  ['aic-notice-dismiss', 'button.aic-notice-dismiss', '×'],
  ['aic-input', 'textarea.aic-input', ''],
  ['aic-send-btn', 'button.aic-send-btn', ''],
];

// selector (first match in the static page), attribute, expected value (null: absent).
const ATTRIBUTE_TABLE = [
  ['#update-badge', 'type', 'button'],
  ['#update-badge', 'disabled', ''],
  ['#update-badge', 'aria-label', 'حالة التحديث'],
  ['#toggle-direction-btn', 'title', 'تبديل الاتجاه'],
  ['#zoom-out', 'data-tooltip', 'تصغير'],
  ['#zoom-in', 'data-tooltip', 'تكبير'],
  ['#open-control-panel', 'title', 'لوحة التحكم'],
  ['#control-panel', 'role', 'dialog'],
  ['#control-panel', 'aria-modal', 'true'],
  ['#close-control-panel', 'aria-label', 'إغلاق'],
  ['#input-font-size', 'type', 'range'],
  ['#input-font-size', 'min', '10'],
  ['#input-font-size', 'max', '40'],
  ['#input-font-size', 'step', '1'],
  ['#input-font-size', 'value', '18'],
  ['#privacy-modal', 'role', 'dialog'],
  ['#privacy-modal', 'aria-modal', 'true'],
  ['#support-policy-modal', 'role', 'dialog'],
  ['#about-modal', 'aria-modal', 'true'],
  ['#privacy-close', 'aria-label', 'إغلاق'],
  ['#tab-edu', 'data-tab', 'edu'],
  ['#tab-edu', 'aria-label', 'المساعد التعليمي'],
  ['#tab-edu', 'disabled', null],
  ['#tab-exercises', 'data-tab', 'exercises'],
  ['#tab-exercises', 'title', 'قريبا في الإصدارات القادمة'],
  ['#tab-exercises', 'disabled', ''],
  ['#tab-chat', 'data-tab', 'chat'],
  ['#tab-chat', 'aria-label', 'مساعد الذكاء الاصطناعي'],
  ['#tab-chat', 'title', 'قريبا في الإصدارات القادمة'],
  ['#tab-chat', 'disabled', ''],
  ['#ai-collapse', 'aria-label', 'طي المساعد التعليمي'],
  ['#ai-collapse', 'title', 'طي'],
  ['#ai-toggle-icon polyline', 'points', '15 6 9 12 15 18'],
  ['#aic-zoom-wrap', 'style', 'display: none'],
  ['#ai-chat-panel', 'style', 'display: none'],
  ['#aic-typing', 'style', 'display: none'],
  ['#aic-code-notice', 'style', 'display: none'],
  ['#edu-exercise-body', 'style', 'margin-top: 12px; display: none'],
  ['#edu-quiz-progress-fill', 'style', 'width: 0%'],
  ['#run-terminal-btn', 'data-tooltip', 'تشغيل الكود'],
  ['#clear-terminal', 'data-tooltip', 'مسح'],
  ['#toggle-terminal-btn', 'data-tooltip', 'إخفاء/إظهار'],
  ['#footer-toggle-explorer', 'data-tooltip', 'المستكشف'],
  ['#footer-toggle-terminal', 'data-tooltip', 'الطرفية'],
  ['#footer-toggle-ai', 'data-tooltip', 'المساعد التعليمي'],
  ['#explorer-collapse', 'width', '14'],
  ['#aic-send-code-btn', 'data-tooltip-bottom', 'إرسال الكود المحدد'],
  ['#aic-clear-btn', 'data-tooltip-bottom', 'مسح المحادثة'],
  ['#aic-input', 'placeholder', 'اكتب سؤالك أو أرسل كودك...'],
  ['#aic-input', 'rows', '1'],
  ['#aic-input', 'aria-label', 'حقل إدخال الرسالة'],
  ['#aic-send-btn', 'aria-label', 'إرسال'],
  ['#aic-send-btn', 'title', 'إرسال'],
  ['.aic-avatar-bot', 'aria-hidden', 'true'],
  ['.aic-avatar-bot img', 'alt', 'مساعد AI'],
  ['.aic-code-btn', 'data-tooltip', 'نسخ'],
  ['.edu-welcome-icon img', 'alt', 'كتاب مفتوح تعلوه علامة الشيفرة </>'],
];

// Runs fn(doc, arg) in the page against /index.html as served, parsed on its own.
function inStaticMarkup(page, fn, arg) {
  return page.evaluate(async ([source, argument]) => {
    const html = await (await fetch('/index.html')).text();
    const doc = new DOMParser().parseFromString(html, 'text/html');
    return new Function('doc', 'arg', `return (${source})(doc, arg);`)(doc, argument);
  }, [fn.toString(), arg]);
}

test('the static markup', async (t) => {
  const page = await openPage(t, session);

  await t.test('every id the scripts bind stands exactly once, with its element, classes and text', async () => {
    const found = await inStaticMarkup(page, (doc, table) => table.map(([id]) => {
      const all = doc.querySelectorAll(`[id="${id}"]`);
      const el = all[0];
      if (!el) return [id, 0];
      const shape = [el.localName, ...[...el.classList].sort()].join('.');
      return [id, all.length, shape, el.textContent.trim()];
    }), ID_TABLE);
    const expected = ID_TABLE.map(([id, selector, text], i) => {
      const [tag, ...classes] = selector.split('.');
      return [id, 1, [tag, ...classes.sort()].join('.'), text === undefined ? found[i][3] : text];
    });
    assert.deepEqual(found, expected);
  });

  await t.test('the page holds no id beyond the table and none twice', async () => {
    const ids = await inStaticMarkup(page, (doc) => [...doc.querySelectorAll('[id]')].map((el) => el.id));
    assert.deepEqual(ids.filter((id, i) => ids.indexOf(id) !== i), [], 'repeated ids');
    assert.deepEqual(ids.filter((id) => !ID_TABLE.some(([known]) => known === id)), [], 'ids outside the table');
  });

  await t.test('attributes the scripts and styles read', async () => {
    const found = await inStaticMarkup(page, (doc, table) => table.map(([selector, name]) => {
      const el = doc.querySelector(selector);
      return [selector, name, el ? el.getAttribute(name) : 'element missing'];
    }), ATTRIBUTE_TABLE);
    assert.deepEqual(found, ATTRIBUTE_TABLE);
  });

  await t.test('orders and lists: regions, menus, options, icons, views, quick actions', async () => {
    const lists = await inStaticMarkup(page, (doc) => {
      const children = (selector) => [...doc.querySelector(selector).children].map((el) => el.id || el.className);
      return {
        workingRow: children('#main-content'),
        centre: children('#center-area'),
        editorHost: children('#editor-container'),
        menus: [...doc.querySelectorAll('.menu-items > .menu-item')].map((el) => [el.localName, el.dataset.menu, el.textContent]),
        topBar: children('.top-bar'),
        topBarRight: [...doc.querySelectorAll('.top-bar-right > *, .zoom-controls > *')].map((el) => el.id || el.className),
        options: [...doc.querySelectorAll('#select-line-height option')].map((o) => [o.getAttribute('value'), o.textContent, o.hasAttribute('selected')]),
        activity: [...doc.querySelectorAll('#activity-bar > *')].map((el) => [el.className, el.dataset.panel ?? null, el.dataset.tooltip ?? null]),
        activitySvgs: [...doc.querySelectorAll('#activity-bar svg')].map((svg) => ['viewBox', 'fill', 'stroke', 'stroke-width', 'width', 'height'].map((a) => svg.getAttribute(a))),
        shortcuts: [...doc.querySelectorAll('.welcome-shortcuts li')].map((li) => li.textContent),
        terminalTab: doc.querySelector('.terminal-tabs > .terminal-tab.active').textContent,
        views: children('#ai-content'),
        panelChildren: children('.ai-dev'),
        welcomeTexts: [...doc.querySelectorAll('.edu-welcome-screen > *')].map((el) => [el.className, el.textContent.trim().replace(/\s*\n\s*/g, '')]),
        crumbs: [...doc.querySelectorAll('.edu-breadcrumb-bar')].map((nav) => [...nav.children].map((el) => `${el.className}|${el.dataset.eduNav ?? ''}|${el.textContent}`)),
        quickActions: [...doc.querySelectorAll('#aic-quick-actions-demo > button')].map((b) => [b.className, b.dataset.action, b.textContent]),
        chatTexts: [...doc.querySelectorAll('.aic-msg-ai .aic-msg-bubble > *, .aic-input-hint > span, .aic-header-text > span')].map((el) => el.textContent.trim().replace(/\s+/g, ' ')),
        sampleCode: doc.querySelector('.aic-code-pre > code').textContent,
        codeLang: doc.querySelector('.aic-code-lang').textContent,
        links: [...doc.querySelectorAll('.about-modal__link')].map((a) => [a.getAttribute('aria-label'), a.querySelector('i').className, a.target, a.rel, a.getAttribute('href') === a.querySelector('span').textContent]),
        features: [...doc.querySelectorAll('.about-modal__feature')].map((el) => el.textContent),
      };
    });
    assert.deepEqual(lists.workingRow, ['left-panel', 'explorer-resize', 'center-area', 'ai-resize', 'ai-panel']);
    assert.deepEqual(lists.centre, ['editor-area', 'terminal-resize', 'terminal-panel']);
    assert.deepEqual(lists.editorHost, ['arabic-line-numbers', 'codemirror-wrapper', 'welcome-panel']);
    assert.deepEqual(lists.menus, [
      ['div', 'file', 'ملف'], ['div', 'edit', 'تحرير'], ['div', 'view', 'عرض'], ['div', 'run', 'تشغيل'], ['div', 'help', 'مساعدة'],
    ]);
    assert.deepEqual(lists.topBar, ['menu-items', 'update-badge', 'top-bar-right']);
    assert.deepEqual(lists.topBarRight, ['toggle-direction-btn', 'zoom-controls', 'zoom-out', 'zoom-percentage', 'zoom-in', 'open-control-panel']);
    assert.deepEqual(lists.options, [
      ['1.00', '1.00x', false], ['1.10', '1.10x', false], ['1.20', '1.20x', false], ['1.30', '1.30x', false],
      ['1.4', '1.40x', false], ['1.50', '1.50x', true], ['1.60', '1.60x', false], ['1.70', '1.70x', false],
      ['1.80', '1.80x', false], ['1.90', '1.90x', false], ['2.00', '2.00x', false],
    ]);
    assert.deepEqual(lists.activity, [
      ['activity-icon active', 'explorer', 'المستكشف'], ['activity-icon', 'search', 'بحث'], ['activity-icon', 'run', 'تشغيل'],
      ['flex-spacer', null, null], ['activity-icon', 'settings', 'الإعدادات'],
    ]);
    assert.deepEqual(lists.activitySvgs, Array(4).fill(['0 0 24 24', 'none', 'currentColor', '2', null, null]));
    assert.deepEqual(lists.shortcuts, ['تشغيل الشيفرةCtrl+Enter', 'فتح ملفCtrl+O', 'حفظCtrl+S']);
    assert.equal(lists.terminalTab, 'سطر الاوامر');
    assert.deepEqual(lists.views, ['edu-view-welcome', 'edu-view-lessons', 'edu-view-lesson', 'edu-view-quiz', 'edu-view-exercises', 'edu-view-tasks']);
    assert.deepEqual(lists.panelChildren, ['ai-panel-header', 'ai-sidebar-collapsed', 'ai-content', 'ai-chat-panel']);
    assert.deepEqual(lists.welcomeTexts, [
      ['edu-welcome-icon', ''],
      ['edu-welcome-title', 'مرحبا بكم في برنامج زملورا'],
      ['edu-welcome-subtitle', 'تعلم أساسيات البرمجة بلغة بايثون باللغة العربية من خلال دروس تفاعلية، تمارين متنوعة، ومهام عملية ونظام تحقق آلي.'],
      ['edu-welcome-desc', 'المساعد التعليمي يوجهك خطوة بخطوة، يقترح عليك الدروس المناسبة، ويقيم إجاباتك مباشرة ليمنحك مسارا شخصيا أسرع للوصول إلى احتراف بايثون.'],
      ['edu-welcome-stats', '20دروس5أنواع تماريننقاط'],
      ['edu-start-btn', 'ابدأ التعلم'],
    ]);
    const home = 'edu-breadcrumb-item|welcome|الرئيسية';
    const lessons = 'edu-breadcrumb-item|lessons|الدروس';
    const sep = 'edu-breadcrumb-sep||\u203a';
    assert.deepEqual(lists.crumbs, [
      [home, sep, 'edu-breadcrumb-item edu-active||مسار الدروس'],
      [home, sep, lessons, sep, 'edu-breadcrumb-item edu-active||'],
      [home, sep, lessons, sep, 'edu-breadcrumb-item|lesson|', sep, 'edu-breadcrumb-item edu-active||'],
      [home, sep, 'edu-breadcrumb-item edu-active||التمارين'],
      [home, sep, lessons, sep, 'edu-breadcrumb-item|lesson|', sep, 'edu-breadcrumb-item edu-active||'],
    ]);
    assert.deepEqual(lists.quickActions, [
      ['aic-quick-btn', 'explain', 'شرح الكود'], ['aic-quick-btn', 'fix', 'إصلاح الخطأ'], ['aic-quick-btn', 'exercise', 'عمل تمارين'],
      ['aic-quick-btn', 'optimize', 'تحسين الكود'], ['aic-quick-btn', 'review', 'مراجعة الكود'],
    ]);
    assert.deepEqual(lists.chatTexts, [
      'مساعد بايثون AI', 'متاح الآن',
      'مرحبا! انا مساعدك في تعلم بايثون بالعربية 🐍', 'يمكنني مساعدتك في:', 'شرح الكود وتفسيره إيجاد وإصلاح الأخطاء إنشاء تمارين مخصصة',
      'ابدأ بكتابة سؤالك او ارسل الكود من المحرر!', 'الآن',
      'Enter للإرسال', '\u2022', 'Shift+Enter لسطر جديد',
    ]);
    assert.equal(lists.sampleCode, 'اسماء = ["علي", "ساره", "خالد"]\nلكل اسم في اسماء:\n    اطبع("مرحبا، " + اسم)');
    assert.equal(lists.codeLang, 'زملورا');
    assert.deepEqual(lists.links, [
      ['الموقع الرئيسي', 'fa-solid fa-globe', '_blank', 'noopener noreferrer', true],
      ['تويتر', 'fa-brands fa-x-twitter', '_blank', 'noopener noreferrer', true],
      ['تلقرام', 'fa-brands fa-telegram', '_blank', 'noopener noreferrer', true],
      ['تيكتوك', 'fa-brands fa-tiktok', '_blank', 'noopener noreferrer', true],
    ]);
    assert.deepEqual(lists.features, ['📝كتابة كود بايثون بالعربية', '🎓دروس تفاعلية وتعليمية', '🚀تشغيل الكود مباشرة']);
  });

  await t.test('the status text "جاهز" is the last child node of the status item, right after the dot', async () => {
    const item = await inStaticMarkup(page, (doc) => {
      const holder = doc.getElementById('status-dot').parentElement;
      const nodes = [...holder.childNodes];
      return { className: holder.className, nodes: nodes.map((n) => (n.nodeType === 3 ? `text:${n.data}` : `element:${n.id}`)) };
    });
    assert.deepEqual(item, { className: 'footer-item', nodes: ['element:status-dot', 'text:جاهز'] });
  });

  await t.test('the About links carry the build settings, and no placeholder is left', async () => {
    const settings = loadBuildSettings();
    const found = await inStaticMarkup(page, (doc) => ({
      hrefs: [...doc.querySelectorAll('.about-modal__link')].map((a) => a.getAttribute('href')),
      leftover: doc.documentElement.outerHTML.includes('{{'),
    }));
    assert.deepEqual(found.hrefs, [settings.CONTACT_WEBSITE_URL, settings.CONTACT_X_URL, settings.CONTACT_TELEGRAM_URL, settings.CONTACT_TIKTOK_URL]);
    assert.equal(found.leftover, false);
  });
});

test('the page loads only from its origin, and every image it references loads', async (t) => {
  const page = await openPage(t, session);
  const images = await page.evaluate(() => [...document.images].map((img) => [new URL(img.src).pathname, img.complete, img.naturalWidth, img.naturalHeight]));
  assert.deepEqual(images, [
    ['/assets/welcome-emblem.png', true, 269, 326],
    ['/assets/app-icon.png', true, 1024, 1024],
    ['/assets/app-icon.png', true, 1024, 1024],
    ['/assets/app-icon.png', true, 1024, 1024],
  ]);
  // Read from node: an empty answer body trips the browser's request interception.
  const served = await Promise.all(['/privacy-policy.txt', '/support-policy.txt', '/favicon.ico'].map(async (path) => {
    const answer = await fetch(session.url(path));
    return [path, answer.status, (await answer.text()).length];
  }));
  assert.equal(served[0][1], 200);
  assert.ok(served[0][2] > 500, 'privacy policy text');
  assert.equal(served[1][1], 200);
  assert.ok(served[1][2] > 500, 'support policy text');
  assert.deepEqual(served[2], ['/favicon.ico', 200, 0]);
  // The harness fails this test on any request that left 127.0.0.1.
});

test('the side panel script: chat zoom at load and on main zoom changes, lessons tab', async (t) => {
  const page = await openPage(t, session, {
    initScripts: [() => {
      window.__shownViews = [];
      // Stands in for the learning system's published view switch, whichever is present.
      Object.defineProperty(window, 'showEduView', {
        configurable: true,
        get: () => (name) => window.__shownViews.push(name),
        set: () => {},
      });
      Object.defineProperty(window, '_eduZoomInitial', { configurable: true, get: () => 130, set: () => {} });
    }],
  });
  const read = () => page.evaluate(() => {
    const panel = document.getElementById('ai-chat-panel');
    return [panel.style.getPropertyValue('--zoom'), panel.style.getPropertyValue('--edu-zoom-combined'), document.getElementById('aic-zoom-label').textContent];
  });
  const mainZoom = await page.evaluate(() => window._mainZoom ?? 100);
  assert.deepEqual(await read(), [(mainZoom / 100 * 1.3).toFixed(3), (mainZoom / 100 * 1.3).toFixed(3), '130%']);
  await page.evaluate(() => document.dispatchEvent(new CustomEvent('editor-zoom-change', { detail: { zoom: 150 } })));
  assert.deepEqual(await read(), ['1.950', '1.950', '130%']);

  await page.evaluate(() => { window.__shownViews.length = 0; });
  await page.click('#tab-edu');
  const state = await page.evaluate(() => ({
    active: [...document.querySelectorAll('.ai-tab-btn.ai-tab-active')].map((el) => el.id),
    chat: document.getElementById('ai-chat-panel').style.display,
    chatZoom: document.getElementById('aic-zoom-wrap').style.display,
    content: document.getElementById('ai-content').style.display,
    shown: window.__shownViews.slice(),
  }));
  assert.deepEqual({ ...state, shown: state.shown[0] }, { active: ['tab-edu'], chat: 'none', chatZoom: 'none', content: '', shown: 'welcome' });
});
