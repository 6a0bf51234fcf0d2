// Test fixture for the learning views: fills the real page's views with the structure and
// classes the learning system builds (lesson cards in each state, a lesson page, a mission,
// a quiz slide of each kind, the answer explanations and a chat code viewer) and shows all
// six views at once, so one page serves every style table. Runs inside the page.
window.installLearningFixture = function installLearningFixture() {
  const byId = (id) => document.getElementById(id);

  // As the learning system's viewer builder: an inner wrap inside the host holding a gutter
  // and then a read-only editor box.
  function buildViewer(host, code) {
    const inner = document.createElement('div');
    inner.className = 'edu-code-editor-wrap';
    host.appendChild(inner);
    const gutter = document.createElement('div');
    gutter.className = 'arabic-line-numbers';
    code.split('\n').forEach((_, i) => {
      const row = document.createElement('div');
      row.className = 'arabic-line-number';
      row.textContent = String(i + 1);
      gutter.appendChild(row);
    });
    inner.appendChild(gutter);
    const editor = window.CodeMirror(inner, { value: code, theme: 'one-dark-pro', mode: 'python', readOnly: true, lineWrapping: true });
    const box = editor.getWrapperElement();
    box.classList.add('CodeMirror-rtl');
    box.setAttribute('dir', 'rtl');
    box.style.fontSize = '14px';
    editor.refresh();
    return { inner, box, editor };
  }
  window.buildViewer = buildViewer;

  document.querySelectorAll('.edu-page-scroll').forEach((view) => {
    view.classList.remove('edu-hidden');
    view.style.display = '';
  });
  byId('edu-view-welcome').classList.remove('edu-view-enter');

  byId('edu-lessons-list-container').innerHTML = ['plain', 'done', 'locked'].map((state, i) => `
    <div class="edu-lesson-card ${state === 'plain' ? '' : `edu-${state}`}" id="card-${state}">
      <div class="edu-lesson-num">${state === 'done' ? '✓' : state === 'locked' ? '🔒' : '١'}</div>
      <div class="edu-lesson-info"><div class="edu-lesson-name">الدرس ${i + 1}</div>
        <div class="edu-lesson-meta">١٠ نقاط <span style="color: #4ade80">• مكتمل</span></div></div>
      <div class="edu-lesson-progress-bar"><div class="edu-lesson-progress-fill" style="width: 40%"></div></div>
    </div>`).join('');

  byId('edu-bc-lesson-name').textContent = 'الطباعة';
  byId('edu-lesson-detail-card').innerHTML = `
    <div class="edu-section-header"><div class="edu-section-title edu-lesson-hero"><div class="edu-section-icon" style="background: rgba(167,139,250,.12); color: #a78bfa">📘</div><span>الدرس الأول</span></div></div>
    <div class="edu-lesson-body">
      <h2 class="edu-lesson-title">الطباعة</h2>
      <p class="edu-lesson-desc">نستعمل <code class="inline-code" id="desc-code">اطبع</code> لعرض النص.</p>
      <div class="edu-meta-row"><span class="edu-meta-chip" id="meta-chip">⭐ ١٠ نقاط</span><span class="edu-meta-chip">⏱ ٥ دقائق</span></div>
    </div>
    <h4 class="edu-sub-title">📖 شرح الدرس</h4>
    <div class="edu-explanation-box" id="expl-box">
      <p class="edu-expl-line" id="intro-line" style="color: #ff0000; font-size: calc(13px * var(--zoom, 1))">مقدمة الدرس</p>
      <p class="edu-expl-heading" id="expl-heading">ما هي الطباعة؟</p>
      <p class="edu-expl-line" id="expl-line">نكتب <code class="inline-code" id="expl-code">اطبع</code> ثم القوسين.</p>
      <pre class="edu-expl-code-block" id="expl-pre"><span class="cm-keyword">اطبع</span><span class="cm-symbol-token">(</span><span class="cm-string">"مرحبا"</span><span class="cm-symbol-token">)</span></pre>
      <p class="edu-expl-bullet" id="expl-bullet">النص بين علامتي تنصيص.</p>
    </div>
    <div class="edu-divider"></div>
    <h4 class="edu-sub-title">خطوات الدرس</h4>
    <ul class="edu-steps-list" id="steps-list"><li class="edu-step-item" id="step-item"><span class="edu-step-num">١</span><span>اكتب الأمر</span></li><li class="edu-step-item"><span class="edu-step-num">٢</span><span>شغل</span></li></ul>
    <h4 class="edu-sub-title">الكود النموذجي</h4>
    <div class="edu-code-editor-wrap codemirror-wrapper" id="edu-code-example-1"></div>`;
  window.lessonViewer = buildViewer(byId('edu-code-example-1'), 'اطبع("مرحبا")\nاطبع(١ + ٢)');
  byId('edu-lesson-nav-card').innerHTML = `
    <h4 class="edu-sub-title">خلاصة الدرس</h4>
    <div class="edu-summary-card" id="summary-card"><p class="edu-summary-text">تعلمت <code class="inline-code"><span class="cm-builtin">اطبع</span></code>.</p></div>
    <div class="edu-lesson-nav edu-lesson-nav-bottom"><button class="edu-header-btn" id="lesson-prev">→ السابق</button><button class="edu-header-btn edu-primary" id="lesson-next">التالي ←</button></div>`;

  byId('edu-tasks-list').innerHTML = `
    <li class="edu-task-group" id="mission">
      <div class="edu-task-group-header" id="mission-header"><div class="edu-task-info"><span class="edu-task-group-title"><strong>المهمة ١:</strong> اطبع تحية</span><span class="edu-badge edu-badge-green">١ / ٣</span></div>
        <span class="edu-task-spacer"></span>
        <div class="edu-task-controls"><button class="edu-task-start" id="task-start">ابدأ</button><button class="edu-task-reset" id="task-reset">⟳</button><button class="edu-task-toggle is-open" id="task-toggle">▾</button></div></div>
      <div class="edu-task-group-body">
        <div class="edu-task-item edu-done" id="step-done"><span class="edu-task-check" id="check-done">✓</span><span class="edu-task-text">اكتب اطبع</span></div>
        <div class="edu-task-item edu-active" id="step-active"><span class="edu-task-check"></span><span class="edu-task-text">شغل الكود</span></div>
        <div class="edu-task-item edu-step-hidden" id="step-hidden"><span class="edu-task-check"></span><span class="edu-task-text">غير النص</span></div>
      </div>
    </li>`;
  byId('edu-tasks-hint').textContent = '💡 استعمل علامتي التنصيص';
  const missionsCard = byId('edu-tasks-list').closest('.edu-section-card');
  missionsCard.insertAdjacentHTML('afterend', `
    <div class="edu-section-card edu-task-nav-card" id="mission-nav-card"><div class="edu-task-controls edu-task-nav" id="mission-nav">
      <button id="mission-prev">→ المهمة السابقة</button><button id="mission-next" disabled>المهمة التالية ←</button></div></div>`);

  const slide = (index, kind, label, colour, body, active = true) => `
    <div class="edu-question-slide${active ? ' edu-active' : ''}" data-qidx="${index}" id="slide-${kind}">
      <div class="edu-exercise-card edu-type-${kind}" id="card-${kind}">
        <div class="edu-exercise-top"><span class="edu-exercise-type-label" style="color: ${colour}">${label}</span><span class="edu-exercise-num">${index + 1} / ٥</span></div>
        <p class="edu-exercise-question">السؤال ${index + 1}</p>
        ${body}
        <div class="edu-answer-explanation edu-hidden" id="edu-expl-${index}"></div>
      </div>
    </div>`;
  byId('edu-quiz-lesson-title').textContent = 'اختبار الطباعة';
  byId('edu-quiz-exercises-container').innerHTML = `
    <div class="edu-quiz-notice" id="quiz-notice"><span class="edu-quiz-notice-icon" id="notice-icon">💡</span><span>يمكنك تجربة الكود في المحرر قبل الإجابة.</span></div>
    ${slide(0, 'tf', 'صح أو خطأ', '#4ade80', `
      <div class="edu-q-code-wrap codemirror-wrapper" data-code-only="1" id="q-code"></div>
      <div class="edu-tf-buttons"><button class="edu-tf-btn edu-tf-true-btn edu-true-sel" id="tf-true">صح</button><button class="edu-tf-btn edu-tf-false-btn edu-false-sel" id="tf-false">خطأ</button><button class="edu-tf-btn" id="tf-plain">خطأ</button></div>`)}
    ${slide(1, 'mcq', 'اختيار من متعدد', '#4fc3f7', `
      <div class="edu-exercise-options">
        <button class="edu-option-btn" data-idx="0" data-correct="0" id="opt-plain"><span class="edu-option-marker" id="opt-marker">أ</span><span>اطبع</span></button>
        <button class="edu-option-btn edu-correct" data-idx="1" data-correct="1" id="opt-correct"><span class="edu-option-marker">ب</span><span>اكتب</span></button>
        <button class="edu-option-btn edu-wrong" data-idx="2" data-correct="0" id="opt-wrong"><span class="edu-option-marker">ج</span><span>اعرض</span></button>
        <button class="edu-option-btn edu-selected" data-idx="3" data-correct="0" id="opt-selected"><span class="edu-option-marker">د</span><div class="edu-opt-code-wrap codemirror-wrapper" id="opt-code"></div></button>
      </div>`)}
    ${slide(2, 'fill', 'أكمل الفراغ', '#fbbf24', `
      <div class="edu-fill-code-wrap" id="fill-line">س = <span class="edu-fill-blank" contenteditable="true" data-ph="اكتب الإجابة هنا" id="blank-empty"></span> + ١</div>
      <div class="edu-fill-code-wrap ltr-dir" id="fill-line-ltr">x = <span class="edu-fill-blank edu-correct-blank" contenteditable="true" data-ph="اكتب الإجابة هنا" id="blank-right">٥</span></div>
      <div class="edu-fill-code-wrap"><span class="edu-fill-blank edu-wrong-blank" contenteditable="true" data-ph="اكتب الإجابة هنا" id="blank-wrong">٧</span></div>
      <div class="edu-actions-row"><button class="edu-header-btn edu-fill-check-btn" id="fill-check">✓ تحقق</button><button class="edu-header-btn edu-fill-reset-btn" id="fill-reset">↺ إعادة</button></div>`)}
    ${slide(3, 'fix', 'أصلح الكود', '#f87171', `
      <div class="edu-fix-code-wrap codemirror-wrapper" id="fix-code"></div>
      <div class="edu-task-hint">💡 انتبه للقوس</div>
      <div class="edu-actions-row"><button class="edu-header-btn edu-primary edu-fix-check-btn" id="fix-check">✓ تحقق من الحل</button><button class="edu-header-btn edu-fix-reset-btn">↺ إعادة الكود</button></div>`)}
    ${slide(4, 'drag', 'رتب الأجزاء', '#a78bfa', `
      <div class="edu-code-slots edu-drag-glow" id="edu-drag-slots-4">
        <span class="edu-drop-zone" data-slot="0" data-qidx="4" id="zone-empty">___</span>
        <span class="edu-drop-zone edu-filled" data-slot="1" data-qidx="4" id="zone-filled">اطبع</span>
        <span class="edu-drop-zone edu-filled edu-drag-over" data-slot="2" data-qidx="4" id="zone-filled-over">(</span>
        <span class="edu-drop-zone edu-drag-over" data-slot="3" data-qidx="4" id="zone-over">___</span>
      </div>
      <div class="edu-code-frags-pool" id="edu-drag-pool-4"><span class="edu-code-frag" draggable="true" data-frag=")" data-fi="0" data-qidx="4" id="frag-plain">)</span><span class="edu-code-frag edu-placed" data-frag="(" data-fi="1" data-qidx="4" id="frag-placed">(</span></div>
      <div class="edu-code-slots" id="slots-resting"></div>`)}
    ${slide(5, 'hidden', 'صح أو خطأ', '#4ade80', '', false)}
    <div class="edu-quiz-nav-bar" id="edu-quiz-nav-bar">
      <button class="edu-quiz-nav-btn" id="edu-btn-q-prev" disabled>→ السابق</button>
      <div class="edu-quiz-nav-dots" id="edu-quiz-nav-dots">
        <span class="edu-nav-dot" data-dot="0" id="dot-plain">1</span>
        <span class="edu-nav-dot edu-current" data-dot="1" id="dot-current">2</span>
        <span class="edu-nav-dot edu-answered" data-dot="2" id="dot-answered">3</span>
        <span class="edu-nav-dot edu-wrong" data-dot="3" id="dot-wrong">4</span>
        <span class="edu-nav-dot edu-current edu-answered" data-dot="4" id="dot-current-answered">5</span>
        <span class="edu-nav-dot edu-current edu-wrong" data-dot="5" id="dot-current-wrong">6</span>
        <span class="edu-nav-dot edu-answered edu-wrong" data-dot="6" id="dot-answered-wrong">7</span>
      </div>
      <button class="edu-quiz-nav-btn edu-primary" id="edu-btn-q-next">إنهاء الاختبار ✓</button>
    </div>`;
  buildViewer(byId('q-code'), 'اطبع(١)');
  buildViewer(byId('opt-code'), 'اطبع(٢)');
  buildViewer(byId('fix-code'), 'اطبع(٣');

  // Answer explanations as showAnswerExplanation fills them.
  const explain = (index, variant, icon, text) => {
    const box = byId(`edu-expl-${index}`);
    box.innerHTML = `<div class="edu-expl-inner edu-expl-${variant}"><span class="edu-expl-icon">${icon}</span><span class="edu-expl-text">${text}</span></div>`;
    box.classList.remove('edu-hidden');
    box.classList.add('edu-expl-animate');
  };
  explain(0, 'correct', '✔️', 'صحيح: <code class="inline-code">اطبع</code> تعرض النص.');
  explain(1, 'wrong', '❌', 'خطأ: الصحيح <code class="inline-code">اكتب</code>.');

  const result = byId('edu-quiz-result-panel');
  result.classList.remove('edu-hidden');
  byId('edu-qr-icon').textContent = '🏆';
  byId('edu-qr-score').textContent = '5 / 5';
  byId('edu-qr-label').textContent = 'ممتاز!';
  byId('edu-qr-detail').textContent = 'أجبت عن كل الأسئلة إجابة صحيحة';
  byId('edu-btn-next-lesson').textContent = 'الدرس التالي ←';
};
